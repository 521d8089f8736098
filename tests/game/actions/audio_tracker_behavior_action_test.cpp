/*
 * Starts sound actions on a target and compares the log of what was played and stopped, including
 * runs marked as immediate.
 */
#include "game/actions/triggered_actions.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using AudioTrackerBehaviorActionTest = GameTest;

TEST_F(AudioTrackerBehaviorActionTest, ATargetHasOneChannelAndAnImmediateRunSkipsOnlySingleSounds) {
  Load({{"radio", Thing()}});
  // Every run parses a new list, so a sound can be stopped by a later run only through what the
  // target itself keeps.
  const auto run = [this](std::string_view action, ActionTarget target, bool isImmediate) {
    TriggeredActionsWithTarget list;
    StoredValue::Parse(fmt::format(R"([{{"type": "AudioTrackerBehaviorActionAt", "_action": "{}",
                                         "_audioContainers": [{{"_sound": "hum.wav"}}]}}])",
                                   action))
        .Read(list);
    list.Start(target, commonArgs(), {.isImmediate = isImmediate});
  };
  Transform& radio = Object("radio").transform();
  run("PlayLoop", radio, true);
  // Leaves no trace in the log: a single sound is skipped in an immediate run, while the loop
  // before it was started.
  run("PlayOnce", radio, true);
  run("PlayOnce", radio, false);
  run("Stop", radio, true);
  // The first "stop" comes from the third run, which ends the loop before playing on the same
  // channel.
  EXPECT_THAT(audio.played, testing::ElementsAre("loop hum.wav", "stop hum.wav", "hum.wav", "stop hum.wav"));
  EXPECT_EQ(radio.entity().childCount(), 1);

  // A bare point has no transform to carry the channel, so the run reports an error.
  run("PlayOnce", Vector3(0), false);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Root transform is not set")));
}

}  // namespace
}  // namespace Vozira
