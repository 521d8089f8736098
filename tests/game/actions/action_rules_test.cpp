/*
 * Runs the content check over small things that differ in a single flag or action, and reads the
 * list of mistakes it returns. An action that never ends is a mistake only when it also cannot be
 * skipped.
 */
#include "game/actions/action_rules.h"

#include "support/game_test.h"
#include "support/silent_wave.h"

namespace Vozira {
namespace {

using ActionRulesTest = GameTest;

TEST_F(ActionRulesTest, AnEndlessTweenPassesTheContentCheckOnlyWhenSkippable) {
  // Each call adds a thing under a name of its own, so one case cannot disturb the next. Doubled
  // braces come out of the formatting as single ones.
  const auto mistakesOf = [this](std::string_view name, bool isNonSkippable) {
    AddThing(name,
             FormatText(R"({{"Clickable": {{"actions": [
               {{"type": "TriggeredGlide", "tweenAnimation": ".", "_isNonSkippable": {}}}]}}}})",
                        isNonSkippable ? "true" : "false"),
             R"({"components": {"TweenAnimation": {"endValue": [1, 0, 0], "loops": -1}}})");
    return Use<Content>().Check(AddressOf(name).v);
  };
  // Exactly one mistake is allowed, so an unrelated complaint about this content fails the test
  // too.
  EXPECT_THAT(mistakesOf("stuck", true), testing::ElementsAre(testing::HasSubstr("never ends")));
  EXPECT_THAT(mistakesOf("sound", false), testing::IsEmpty());
}

TEST_F(ActionRulesTest, ALoopingSoundPassesTheContentCheckOnlyWhenSkippable) {
  AddFile("hum.wav", SilentWave(1));
  const auto mistakesOf = [this](std::string_view name, std::string_view action, bool isNonSkippable) {
    AddThing(name,
             FormatText(R"({{"Clickable": {{"actions": [{{"type": "AudioTrackerBehaviorAction",
               "_trackerBehavior": ".", "_action": "{}", "_audioContainers": [{{"_sound": "hum.wav"}}],
               "_isNonSkippable": {}}}]}}}})",
                        action, isNonSkippable ? "true" : "false"),
             R"({"components": {"AudioTrackerBehavior": {}}})");
    return Use<Content>().Check(AddressOf(name).v);
  };
  EXPECT_THAT(mistakesOf("droning", "PlayLoop", true), testing::ElementsAre(testing::HasSubstr("never ends")));
  EXPECT_THAT(mistakesOf("humming", "PlayLoop", false), testing::IsEmpty());
  // A sound played once ends by itself, so here the same flag does no harm: it takes both the loop
  // and the flag to make a mistake.
  EXPECT_THAT(mistakesOf("chiming", "PlayOnce", true), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
