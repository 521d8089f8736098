/*
 * Runs whole frames on a scripted platform: the tests post events to it, step, and then look at
 * input, time, stored settings and web replies. Outcomes are read through the engine's own
 * interfaces or from what the platform wrote down.
 */
#include "engine/input/frame_loop.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/system/settings_store.h"
#include "support/platform_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

/// Stores a setting at each notification, and leaves the saving to the engine.
struct NotesNotifications : Component {
  void OnPause(bool isPaused) override { SettingsStore::Current().SetInt("paused", isPaused); }
  void OnQuit() override { SettingsStore::Current().SetInt("quit", 1); }
};

using FrameLoopTest = PlatformTest;

TEST_F(FrameLoopTest, TheBackKeyShowsForOneFrame) {
  platform.PressBack();
  Step();
  EXPECT_TRUE(Use<Input>().backPressed());
  Step();
  EXPECT_FALSE(Use<Input>().backPressed());
}

TEST_F(FrameLoopTest, APauseStopsAllButRealTimeAndLetsGoOfTheFingers) {
  platform.FingerDown(0, {5, 5});
  Step();
  const float gameTime = Time::time();
  platform.Post(PauseEvent{true});
  platform.FingerDown(1, {9, 9});
  Wait(1);
  platform.Post(PauseEvent{false});
  Step(1, 60);
  // The second of waiting and the 60-second frame in which the pause ends leave game time alone,
  // but real time takes in both: 1 + 60 = 61.
  EXPECT_EQ(Time::time(), gameTime);
  EXPECT_NEAR(Time::realtime(), gameTime + 61, 0.001);

  Step();
  // One touch: finger 0 ends, and finger 1, which came down during the pause, is not seen.
  ASSERT_THAT(Use<Input>().touches(), SizeIs(1));
  EXPECT_EQ(Use<Input>().touches()[0].phase, TouchPhase::Ended);
}

TEST_F(FrameLoopTest, WhatIsStoredOnPauseAndOnQuitReachesTheDisk) {
  Entity::Create("Listener").AddComponent<NotesNotifications>();
  platform.Post(PauseEvent{true});
  Step();
  // A new store reads the files, so the value must have been saved and not just kept in memory.
  EXPECT_EQ(SettingsStore(platform.files()).GetInt("paused"), 1);
  Platform::Current().RequestQuit();
  Step();
  EXPECT_EQ(SettingsStore(platform.files()).GetInt("quit"), 1);
}

TEST_F(FrameLoopTest, ScriptedAnswersArriveInTurnAndOnTime) {
  const std::string url = "https://example.org/apps";
  platform.http().Answer(url, HttpResponse::Reply(503));
  platform.http().Answer(url, HttpResponse::Reply(200, "apps"), 2);
  const auto refused = platform.http().Send({url});
  const auto slow = platform.http().Send({url});
  const auto impatient = platform.http().Send({.url = url, .timeoutSeconds = 1});
  platform.http().Send({url}).reset();
  Wait(1.5f);
  EXPECT_FALSE(refused->response().ok());
  // Its limit of 1 second has passed, while `slow` waits for the answer due after 2.
  EXPECT_FALSE(impatient->response().ok());
  EXPECT_FALSE(slow->done());
  Wait(1);
  EXPECT_EQ(slow->response().body, "apps");
}

TEST_F(FrameLoopTest, OnlyWebAndMailAddressesOpen) {
  for (const char* address :
       {"HTTPS://example.org/?a=$(b)", "mailto:a@example.org", "file:///bin/sh", "--help", "", "http://a b"}) {
    Platform::Current().OpenAddress(address);
  }
  // The scheme is matched in upper case too, and the address is passed on as written.
  EXPECT_THAT(platform.openedAddresses(), ElementsAre("HTTPS://example.org/?a=$(b)", "mailto:a@example.org"));
  EXPECT_THAT(log.TakeErrors(), SizeIs(4));
}

}  // namespace
}  // namespace Engine
