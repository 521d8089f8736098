/*
 * Builds the vocabulary of the scripts and finds a term in it by its first word. Commands and
 * facts share one lookup, which takes a single word from the line and leaves the rest for the
 * term's own `run`. The help text is made from the same two lists.
 */
#include "play/vocabulary.h"

#include <fmt/format.h>

#include <algorithm>

namespace Vozira::Play {
namespace {

template <class Result>
const Term<Result>& Take(const std::vector<Term<Result>>& terms, Words& words, std::string_view kind) {
  const std::string word = words.Next(kind);
  for (const Term<Result>& term : terms) {
    // A usage without arguments, such as "holes", has no space: `find` gives npos and `substr`
    // then keeps the whole text. Of two terms with the same word, the one added first wins.
    if (term.usage.substr(0, term.usage.find(' ')) == word) return term;
  }
  throw ScriptError(fmt::format("`{}` is not {}; --help lists them.", word, kind));
}

template <class Result>
std::string Table(const std::vector<Term<Result>>& terms) {
  std::string table;
  for (const Term<Result>& term : terms) table += fmt::format("  {:<32}{}\n", term.usage, term.help);
  return table;
}

}  // namespace

// The order of these calls shows: `Help` lists the terms in it.
Vocabulary Vocabulary::Full() {
  Vocabulary vocabulary;
  AddFingerCommands(vocabulary);
  AddDeviceTerms(vocabulary);
  AddTutorialTerms(vocabulary);
  AddSceneTerms(vocabulary);
  AddUiTerms(vocabulary);
  AddHouseTerms(vocabulary);
  AddObjectTerms(vocabulary);
  AddLiquidTerms(vocabulary);
  AddToyTerms(vocabulary);
  AddConsoleTerms(vocabulary);
  AddExpectations(vocabulary);
  return vocabulary;
}

const Command& Vocabulary::TakeCommand(Words& words) const { return Take(commands, words, "a command"); }

const Fact& Vocabulary::TakeFact(Words& words) const { return Take(facts, words, "a fact"); }

std::string Vocabulary::Help() const { return fmt::format("Commands:\n{}\nFacts:\n{}", Table(commands), Table(facts)); }

bool Vocabulary::Describes(Entity& entity) const {
  return std::ranges::any_of(describers, [&](const Describer& describer) { return describer.describes(entity); });
}

std::vector<std::string> Vocabulary::Describe(Entity& entity) const {
  std::vector<std::string> descriptions;
  for (const Describer& describer : describers) {
    if (describer.describes(entity)) descriptions.push_back(describer.describe(entity));
  }
  return descriptions;
}

}  // namespace Vozira::Play
