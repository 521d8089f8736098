/*
 * Drives the camera of a loaded house with made-up touches, held objects and storey switches, and
 * compares where it comes to rest. Touches go straight to the rig, each followed by a frame, so a
 * pull is a touch down and then one held touch per frame. With a view 16 wide, the borders at ±20
 * stop the camera at x = ±12 and the ends at ±22 stop it at ±14; most of the expected places
 * follow from these.
 */
#include <cmath>

#include "game/world/camera_action_manager.h"
#include "game/world/house_test.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

class CameraControllerTest : public HouseTest {
 protected:
  /// The finger is `offset` from the middle of the view.
  void Finger(CameraTouchType type, float offset) {
    rig().ReceiveTouch({{cameraAt().x + offset, 0, 0}, type});
    Step();
  }

  /// Pulls the view to the right by `step` in each frame, and keeps the finger down.
  void Pull(float step, int frames) {
    Finger(CameraTouchType::TouchDown, 0);
    for (int i = 1; i <= frames; ++i) Finger(CameraTouchType::TouchHeld, -step * static_cast<float>(i));
  }
  // The finger is reported in the middle wherever the pull ended, and the expected glides count no
  // step for that jump.
  void LetGo() { Finger(CameraTouchType::TouchUp, 0); }

  /// How far the view scrolls while an object is held at that viewport x.
  float ScrollWhileHolding(float viewportX, int frames) {
    ObjectInit* const cup = &Object("cup");
    const float start = cameraAt().x;
    for (int i = 0; i < frames; ++i) {
      // Placed anew in each frame, because the view moves on under it. At 0.97 it is 0.47 * 16 =
      // 7.52 right of the middle.
      cup->transform().SetPosition({cameraAt().x + (viewportX - 0.5f) * 16, 0, 0});
      rig().UpdateCameraWithDraggedObjects({&cup, 1});
      Step();
    }
    return cameraAt().x - start;
  }
};

TEST_F(CameraControllerTest, StartsAtItsAnchorEvenBeyondTheBorder) {
  LoadHouse({}, FloorPosition::Side::Left);
  Step();
  EXPECT_EQ(rig().positionRx().value(), Vector3(-15, 0, -10));
  // The view's right edge is at -15 + 8 = -7. The 2 counts as a width: half of it, 1, must still
  // fit, so -8.01 is in and -7.9 is out.
  EXPECT_TRUE(rig().IsOnScreen({-8.01f, 0, 0}, 2));
  EXPECT_FALSE(rig().IsOnScreen({-7.9f, 0, 0}, 2));
}

TEST_F(CameraControllerTest, GlidesAtTheMeanOfTheLastStepsWithTheTouchDownAmongThem) {
  // After two frames the steps are 0, 0.2 and 0.2, whose mean is two thirds of 0.2, and so is the
  // glide. After five, the still touch down no longer counts.
  for (const auto& [frames, glide] : {std::pair(5, 4.f), {2, 4.f * 2 / 3}, {0, 0.f}}) {
    LoadHouse();
    Pull(0.2f, frames);
    const float released = cameraAt().x;
    EXPECT_NEAR(released, 0.2f * static_cast<float>(frames), 1e-4);
    LetGo();
    Wait(4);
    EXPECT_NEAR(cameraAt().x - released, glide, 0.01) << frames;
  }
}

TEST_F(CameraControllerTest, AGlideStopsAtTheBorder) {
  LoadHouse({}, 10.f);
  Pull(0.2f, 5);
  LetGo();
  Wait(4);
  EXPECT_NEAR(cameraAt().x, 12, 0.2);
}

TEST_F(CameraControllerTest, AGlideOfAnySpeedComesToRestWithTheViewsEdgeOnTheBorder) {
  // The view is 16 wide, so that its edge is on a border at x = 12 or -12. The fastest would once rest past the end.
  for (const auto& [start, step] : {std::pair(10.f, 0.2f), {0.f, 1.5f}, {-12.f, 3.f}, {0.f, -1.5f}, {12.f, -3.f}}) {
    LoadHouse({}, start);
    Pull(step, 5);
    LetGo();
    Wait(4);
    EXPECT_NEAR(cameraAt().x, std::copysign(12.f, step), 1e-4) << "a flick of " << step << " from " << start;
  }
}

TEST_F(CameraControllerTest, APullStopsAtTheEndAndSpringsBackUnlessCaught) {
  LoadHouse({}, -11.f);
  // Twelve steps of -0.5 would lead to -17, but the end holds the view at -14.
  Pull(-0.5f, 12);
  EXPECT_NEAR(cameraAt().x, -14, 1e-4);
  LetGo();
  Wait(0.5f);
  // A touch down alone, with no held frames: it catches the view halfway back to -12, and the
  // spring goes on when it is let go.
  Pull(0, 0);
  const float caught = cameraAt().x;
  EXPECT_NEAR(caught, -13, 0.1);
  Wait(1);
  EXPECT_EQ(cameraAt().x, caught);
  LetGo();
  Wait(0.6f);
  EXPECT_NEAR(cameraAt().x, -12, 1e-4);
}

TEST_F(CameraControllerTest, AnObjectNearAnEdgeScrollsTheViewUpToTheBorder) {
  LoadHouse({{"cup", Thing(TouchTest::DraggableWith())}});
  Step();
  // The pace depends on how near the edge the object is: at 0.1 it is half of that at 0.97, and at
  // 0.84 there is none.
  EXPECT_NEAR(ScrollWhileHolding(0.97f, 30), 5, 0.01);
  EXPECT_NEAR(ScrollWhileHolding(0.1f, 30), -2.5, 0.01);
  EXPECT_EQ(ScrollWhileHolding(0.84f, 5), 0);
  isOverTray.Set(true);
  EXPECT_EQ(ScrollWhileHolding(1, 5), 0);
  isOverTray.Set(false);
  // At 5 in 30 frames this would go 20 on from x = 2.5, so the border is what stops it.
  ScrollWhileHolding(1, 120);
  EXPECT_NEAR(cameraAt().x, 12, 1e-4);
}

TEST_F(CameraControllerTest, NoFingerMovesItWhileLockedOrOnItsWay) {
  LoadHouse();
  rig().SetInteractable(false);
  Pull(1, 3);
  rig().SetInteractable(true);
  GoUp();
  Pull(1, 3);
  Wait(2);
  EXPECT_EQ(cameraAt(), Vector2(0, 12));
  Pull(1, 3);
  EXPECT_NEAR(cameraAt().x, 3, 1e-4);
}

TEST_F(CameraControllerTest, ASpringBackDoesNotPullItBackToTheStoreyItHasLeft) {
  LoadHouse({}, -11.f);
  Pull(-0.5f, 12);
  LetGo();
  // With `true` the switch is over when the call returns. The wait then gives a spring still
  // running the time to pull the view back down.
  EXPECT_TRUE(rig().SwitchFloor(house().floor(1), true).isDone());
  Wait(2);
  EXPECT_EQ(cameraAt(), Vector2(-12, 12));
}

TEST_F(CameraControllerTest, ALaterSwitchTakesOverAndBothCallersGoOn) {
  LoadHouse();
  Task<> first = rig().SwitchFloor(house().floor(1));
  Wait(1);
  // The 100 lies far beyond the border, so the view ends at 12. The first caller's task must
  // finish too, without an exception.
  Task<> second = rig().SwitchFloor(house().floor(2), false, FloorPosition(100.f));
  Wait(2.1f);
  EXPECT_NO_THROW(first.TakeResult());
  EXPECT_TRUE(second.isDone());
  EXPECT_EQ(cameraAt(), Vector2(12, 24));
}

TEST_F(CameraControllerTest, TheLShapeGoesSidewaysFirst) {
  cameraSettings = R"({"_floorSwitchAnimation": "LShape"})";
  LoadHouse();
  const Task<> move = rig().SwitchFloor(house().floor(1), false, FloorPosition(FloorPosition::Side::Right));
  // The ten units sideways take about five seconds, and the climb starts after them.
  Wait(4.95f);
  EXPECT_NEAR(cameraAt().x, 10, 0.01);
  EXPECT_EQ(cameraAt().y, 0);
  Wait(2.1f);
  EXPECT_EQ(cameraAt(), Vector2(10, 12));
}

TEST_F(CameraControllerTest, TheViewSizeFollowsTheScreenWithinASecond) {
  LoadHouse();
  EXPECT_EQ(rig().rectSizeRx().value(), Vector2(16, 10));
  platform.screen().SetSize({2000, 1000});
  // The height stays 10 and the width follows the screen's shape: 10 * 2000 / 1000 = 20.
  Wait(1.1f);
  EXPECT_EQ(rig().rectSizeRx().value(), Vector2(20, 10));
}

TEST_F(CameraControllerTest, AShakeThatIsSetUpMovesTheCameraAndPutsItBack) {
  Entity& lens = Build(R"({"components": {"Camera": {}, "CameraActionManager":
    {"gameCamera": ".", "shakeData": [{"type": "Hard", "shake": {"duration": 0.5}}]}}})");
  const auto& shaker = lens.RequireComponent<CameraActionManager>();
  // The data has an entry for Hard alone, so Easy must leave the camera where it is.
  shaker.StartShake(CameraActionManager::CameraShakeType::Easy);
  Step(3);
  EXPECT_EQ(lens.transform().position(), Vector3(0));
  shaker.StartShake(CameraActionManager::CameraShakeType::Hard);
  Step(3);
  EXPECT_GT(Magnitude(lens.transform().position()), 0.01);
  Wait(0.5f);
  EXPECT_LT(Magnitude(lens.transform().position()), 1e-4);
}

}  // namespace
}  // namespace Vozira
