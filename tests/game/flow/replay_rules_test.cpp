/*
 * Feeds `ReplayRules` small files, each with one list or surface, and compares everything it
 * complains of with what the table expects. The index of a case becomes its file name, which ties
 * each message to its case.
 */
#include "game/flow/replay_rules.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace Vozira {
namespace {

using ReplayRulesTest = EngineTest;

TEST_F(ReplayRulesTest, NameTheListsAndSurfacesThatALoadWouldGetWrong) {
  // Each pair holds the components of one file without the outer braces, and a part of the message
  // expected. An empty second text means that the rules must stay silent.
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"("Clickable": {"actions": [{"type": "SpawnObjectAtTransform"}, {"type": "ToggleInteraction"}]})", ""},
      {R"("ToggleClickable": {"actions": [{"type": "SpawnObjectAtTransform"}]})", "would spawn again"},
      {R"("A": {"_actionsOnStart": {"SpawnObjectAt#2": {}}})", "would spawn again"},
      {R"("A": {"_transmuteActions": [{"type": "SpawnObjectAndSnap"}]})", "would spawn again"},
      {R"("A": {"_transmuteActions": [{"type": "SpawnObjectAndSnap"}, {"type": "DestroyObject"}]})", ""},
      {R"("A": {"_backward": [{"type": "TriggeredGlide", "glideType": "PingPong"}]})", "out of step"},
      {R"("A": [{"type": "AudioTrackerBehaviorAction"}])", "must be skippable"},
      {R"("A": [{"type": "AudioTrackerBehaviorAction", "_isNonSkippable": false}])", ""},
      {R"("Surface": {}, "TimedInteractable": {})", "must refuse drops"},
      {R"("TimedInteractable": {"_entries": [{"_surfacesToSpawnItemsOn": [{"_itemsToSpawn": ["rock"]}]}]})",
       "`rock` is timed"},
  };
  // The last case spawns `rock`, so a file of that name has to be there. It must cause no mistake
  // of its own.
  AddFile("rock.json", "{}");
  for (std::size_t i = 0; i < cases.size(); ++i) AddFile(fmt::format("case{}.json", i), "{" + cases[i].first + "}");

  const std::vector<std::string> mistakes = ReplayRules().Check(Use<Content>());
  std::vector<testing::Matcher<std::string>> expected;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].second.empty()) continue;
    expected.push_back(AllOf(testing::StartsWith(fmt::format("case{}.json", i)), testing::HasSubstr(cases[i].second)));
  }
  // The match is one to one in any order. Ten cases with three silent ones leave seven messages,
  // and an eighth from anywhere fails the test.
  EXPECT_THAT(mistakes, testing::UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace Vozira
