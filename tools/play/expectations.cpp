/*
 * Judges facts about the running app, at once or over time. Both commands go through Check, which
 * takes a fact from the vocabulary, runs it and turns the answer round after `not`. A fact that
 * fails ends in a ScriptError saying what was seen instead.
 */
#include <fmt/format.h>

#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

constexpr double kPatienceSeconds = 30;

/// Reads "[not] FACT …" to its end.
Finding Check(Player& player, Words& words) {
  const bool isNegated = words.Accept("not");
  Finding finding = player.vocabulary().TakeFact(words).run(player, words);
  words.RequireEnd();
  finding.holds = finding.holds != isNegated;
  return finding;
}

void Expect(Player& player, Words& words) {
  const Finding finding = Check(player, words);
  if (!finding.holds) throw ScriptError(fmt::format("Not so: {}", finding.seen));
}

/// An entity may come or go during the wait. Of one that has gone no fact holds any more.
void Until(Player& player, Words& words) {
  const double deadline = player.platform().clock().Seconds() + kPatienceSeconds;
  // Takes the words away from the caller, which requires that none are left. Each try then reads a
  // fresh copy, since checking a fact uses its words up.
  const Words line = std::exchange(words, Words(""));
  const bool isNegated = Words(line).Accept("not");
  for (bool wasKnown = false;; player.app().Step()) {
    Finding finding;
    try {
      Words fact = line;
      finding = Check(player, fact);
      wasKnown = true;
    } catch (const UnknownTarget& unknown) {
      // With `not`, a missing target counts only once it has been found, so a misspelt name does
      // not pass at once.
      finding = {isNegated && wasKnown, unknown.what()};
    }
    if (finding.holds) return;
    if (player.platform().clock().Seconds() > deadline) {
      throw ScriptError(fmt::format("Still not so after {} seconds: {}", kPatienceSeconds, finding.seen));
    }
  }
}

Finding HasLoggedError(Player& player, Words& words) {
  // Excusing removes the errors it matches, so a second check for the same text finds only newer
  // ones.
  const bool wasLogged = player.ExcuseErrors(words.Next("a text"));
  return {wasLogged, wasLogged ? "it was logged" : "no such error was logged"};
}

}  // namespace

void AddExpectations(Vocabulary& vocabulary) {
  vocabulary.commands.insert(vocabulary.commands.end(),
                             {{"expect [not] FACT", "fail unless it is so", Expect},
                              {"until [not] FACT", "wait until it is so, for at most 30 seconds", Until}});
  vocabulary.facts.push_back(
      {"error TEXT", "the last command logged an error with this in it, which is excused", HasLoggedError});
}

}  // namespace Vozira::Play
