#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "play/words.h"

namespace Vozira::Play {

class Player;

/// Whether a fact holds, and what was seen, for the message when the script wanted otherwise.
struct Finding {
  bool holds = false;
  std::string seen;
};

/// One word of the script language. `usage` begins with the word: "drag T to T".
template <class Result>
struct Term {
  std::string usage;
  std::string help;
  std::function<Result(Player&, Words&)> run;
};

using Command = Term<void>;
/// A fact only looks, since `until` asks it in every frame.
using Fact = Term<Finding>;

/// For `list`: a kind of entity, and what one of that kind is now, as in "button" or "on Table".
struct Describer {
  /// Whether the entity is of the kind. Quick, since a random player asks it of everything in view, often.
  std::function<bool(Entity&)> describes;
  std::function<std::string(Entity&)> describe;
};

/// All that scripts can say. Each file of terms has one `Add…` function, which `Vocabulary::Full` calls.
struct Vocabulary {
  static Vocabulary Full();

  /// These take the term's word from `words`, and leave the rest to it.
  const Command& TakeCommand(Words& words) const;
  const Fact& TakeFact(Words& words) const;
  std::string Help() const;
  /// Whether `list` shows it, if it is in view: a thing that a finger can go for.
  bool Describes(Entity& entity) const;
  /// What each describer that knows its kind says of it.
  std::vector<std::string> Describe(Entity& entity) const;

  std::vector<Command> commands;
  std::vector<Fact> facts;
  /// For `list`. An entity that no describer knows is left out.
  std::vector<Describer> describers;
  /// For `look`: brings an entity into view, or answers false if it is not for this one to do. The last added is asked
  /// first.
  std::vector<std::function<bool(Player&, Entity&)>> viewfinders;
};

void AddFingerCommands(Vocabulary& vocabulary);
void AddDeviceTerms(Vocabulary& vocabulary);
void AddTutorialTerms(Vocabulary& vocabulary);
/// The settings that count the tutorials' completions. The app must be running.
std::vector<std::string> TutorialCounterKeys();
/// Counts every tutorial as completed, or as never shown.
void MarkTutorials(bool done);
void AddExpectations(Vocabulary& vocabulary);
void AddSceneTerms(Vocabulary& vocabulary);
void AddUiTerms(Vocabulary& vocabulary);
void AddHouseTerms(Vocabulary& vocabulary);
void AddObjectTerms(Vocabulary& vocabulary);
void AddLiquidTerms(Vocabulary& vocabulary);
void AddToyTerms(Vocabulary& vocabulary);
void AddConsoleTerms(Vocabulary& vocabulary);

}  // namespace Vozira::Play
