/*
 * Feeds finger events through the platform and checks which touches the input manager reports in
 * each frame, with the ray under each finger.
 */
#include "game/interaction/input_manager.h"

#include "support/game_test.h"

namespace Vozira {
namespace {

using InputManagerTest = GameTest;

TEST_F(InputManagerTest, ReportsEachFingerWithItsRayUntilItIsLiftedOrTakenAway) {
  Load();
  InputManager input(camera.MainCamera());
  std::vector<std::string> events;
  const auto listen = [&](const IRxObservable<FingerTouch>& stream, std::string kind) {
    stream.Subscribe([&events, kind](const FingerTouch& touch) {
      events.push_back(fmt::format("{} {} at {:.0f}", kind, touch.fingerId, touch.positions.ray.origin.y));
    });
  };
  listen(input.touchDown(), "down");
  listen(input.touchHeld(), "held");
  listen(input.touchUp(), "up");
  const auto frame = [&] {
    Step();
    input.Update();
    // Hands over this frame's events and empties the list, so each check sees one frame only.
    return std::exchange(events, {});
  };

  platform.FingerDown(0, {640, 720});
  platform.FingerDown(1, {640, 0});
  EXPECT_THAT(frame(), testing::ElementsAre("down 0 at 5", "down 1 at -5"));
  platform.FingerUp(0, {640, 720});
  EXPECT_THAT(frame(), testing::ElementsAre("up 0 at 5", "held 1 at -5"));
  EXPECT_EQ(input.GetTouchCount(), 1);
  // While inputs are off, the resting finger is reported neither as held nor as up.
  input.SetInputsEnabled(false);
  EXPECT_THAT(frame(), testing::IsEmpty());
  input.SetInputsEnabled(true);
  // Losing the focus ends the touch of finger 1, though it was never lifted.
  platform.Post(FocusEvent{false});
  EXPECT_THAT(frame(), testing::ElementsAre("up 1 at -5"));
}

}  // namespace
}  // namespace Vozira
