/*
 * Checks an arm that turns its joints until its head meets a target. The angle helpers are called
 * directly, without a scene; the other tests load a lamp, move what it watches, let a frame pass
 * and read back where the head stands.
 */
#include "game/devices/office/following_arm.h"
#include "game/devices/register.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(FollowingArmAngles, SignAndLimits) {
  EXPECT_FLOAT_EQ(FollowingArm::SignedAngle({0, 1, 0}, {1, 0, 0}), 90) << "clockwise";
  EXPECT_FLOAT_EQ(FollowingArm::SignedAngle({1, 0, 0}, {0, 1, 0}), -90);
  EXPECT_FLOAT_EQ(FollowingArm::SignedAngle({0, 0, 0}, {0, 1, 0}), 0);
  struct Case {
    float angle;
    float clamped;
  };
  // Angles wrap into one turn before they are cut: 405 counts as 45, and -30 as 330, which ends at
  // the upper limit, not at 0.
  for (const Case c : {Case{45, 45}, Case{120, 90}, Case{-30, 90}, Case{405, 45}}) {
    EXPECT_FLOAT_EQ(FollowingArm::ClampAngle(c.angle, 0, 90), c.clamped) << c.angle;
  }
}

/// A lamp of two arms, one unit each, standing up from the origin, whose head reaches for the Target.
class FollowingArmTest : public GameTest {
 protected:
  FollowingArmTest() { RegisterDevices(types()); }

  void LoadLamp(std::string_view start = "Base") {
    Load({{"lamp", Thing(FormatText(R"({{"FollowingArm": {{"_rotatedPart": "Face", "_rotationTarget": "Target",
        "_startTransform": "{}", "_endTransform": "Base/Elbow/Head", "_followTarget": "Target"}}}})",
                                    start),
                         R"({"children": {"Base": {"children": {"Elbow": {"position": [0, 1], "children": {
                              "Head": {"position": [0, 1]}}}}}, "Face": {}, "Target": {"position": [1, 1.5]}, "Other": {}}})")}});
  }
  Transform& Part(std::string_view path) { return Object("lamp").entity().Find(path)->transform(); }
  /// Moves the target and the face to new places, and lets a frame pass.
  void MoveBoth(Vector3 target) {
    Part("Target").SetPosition(target);
    // The face is nudged on from where it stands, so each call moves it even when the target stays
    // put.
    Part("Face").SetPosition(Part("Face").position() + Vector3(0.1f, 0, 0));
    Wait(0.05f);
  }
};

TEST_F(FollowingArmTest, TheHeadReachesForTheTargetOnlyOnceBothWatchedPointsHaveMoved) {
  LoadLamp();
  Part("Target").SetPosition({1.2f, 1.2f, 0});
  Wait(0.05f);
  EXPECT_EQ(Part("Base/Elbow/Head").position(), Vector3(0, 2, 0)) << "the face did not move";

  // The target already stands here, so only the face moves now; the target's earlier move still
  // counts.
  MoveBoth({1.2f, 1.2f, 0});
  EXPECT_NEAR(glm::distance(Part("Base/Elbow/Head").position(), Vector3(1.2f, 1.2f, 0)), 0, 0.05f);
}

TEST_F(FollowingArmTest, TheArmBendsInThePlaneOfTheScreenWhateverDepthItsTargetIsSortedTo) {
  LoadLamp();
  // Both lie within the arm's reach of 2 on the screen, about 1.7 and 1.4 away, but over 6 away if
  // depth counted.
  for (const Vector3& target : {Vector3(1.2f, 1.2f, 6), Vector3(-1, 1, -6)}) {
    MoveBoth(target);
    MoveBoth(target);
    const Vector3 head = Part("Base/Elbow/Head").position();
    EXPECT_NEAR(glm::distance(Vector2(head), Vector2(target)), 0, 0.05f) << target.x;
    EXPECT_EQ(head.z, 0);
  }
}

TEST_F(FollowingArmTest, AChainWhoseStartIsNotAboveItsEndSaysSoOnceAndStaysStill) {
  // "Other" is a sibling of "Base", so no walk up from the head meets it.
  LoadLamp("Other");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("not above its end")));
  MoveBoth({1.2f, 1.2f, 0});
  MoveBoth({-1, 1, 0});
  EXPECT_EQ(Part("Base/Elbow/Head").position(), Vector3(0, 2, 0));
  // The first take emptied the log, so a complaint repeated on a later frame would show here.
  EXPECT_TRUE(log.TakeErrors().empty());
}

}  // namespace
}  // namespace Vozira
