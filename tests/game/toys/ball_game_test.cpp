#include "game/toys/ball_game.h"

#include <fmt/format.h>

#include "engine/text/register.h"
#include "game/toys/register.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

constexpr float kFrame = 1.f / 60;

constexpr std::string_view kBall =
    R"({"position": [0, -1], "components": {"SpriteRenderer": {}, "CircleCollider": {"radius": 0.3, "offset": [0, 0.3]},
      "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "ball", "_interactableObject": {"type": "Football",
        "_sortingData": {"_size": [0.6, 0.6, 0.1], "_centerOffset": [0, 0.3, 0]},
        "_draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}},
        "_snapper": {"_snapTypes": ["A"]}, "_handHeld": {"_snappingTransform": "."},
        "_spriteRenderer": ".", "_surfaceType": "A"}}}})";

/// The field's edges as lines, the left one the blue goal.
constexpr std::string_view kPitch =
    R"({"components": {"InteractableObjectHolder": {"_interactableObject": {"type": "FootballGameController",
        "_clickablePart": "Reset", "_redTeamText": "Red", "_blueTeamText": "Blue", "_scoreboard": "Board",
        "_actionsOnWin": [{"type": "Note", "text": "win"}], "_balls": ["Ball"], "_startingPosition": "Centre",
        "_boundaries": [
          {"_start": "TopLeft", "_end": "TopRight"}, {"_start": "TopRight", "_end": "BottomRight"},
          {"_start": "BottomRight", "_end": "BottomLeft"}, {"_start": "BottomLeft", "_end": "TopLeft", "_maybeGoal": "Blue"}]}}},
      "children": {"Red": {"components": {"TextMesh": {}}}, "Blue": {"components": {"TextMesh": {}}},
        "Board": {"components": {"SpriteRenderer": {}}}, "Centre": {"position": [0, -1]},
        "Ball": {"components": {"FootballForwarder": {"_holder": "../../ball"}}},
        "Reset": {"position": [8, 3], "components": {"BoxCollider": {}, "TriggerForwarder": {},
          "ClickablePart": {"_clickActions": {"type": "Clickable"}}}},
        "TopLeft": {"position": [-6, 2]}, "TopRight": {"position": [6, 2]},
        "BottomRight": {"position": [6, -4]}, "BottomLeft": {"position": [-6, -4]}}})";

/// A pitch on that field, with one ball on it.
class BallGameTest : public SnapTest {
 protected:
  BallGameTest() {
    RegisterText(types());
    RegisterToys(types());
    AddThing("boot", DraggableWith());
    Load(Room({{"field", Field()}, {"ball", std::string(kBall)}, {"pitch", std::string(kPitch)}}));
    Drop(ball(), {0, -1.3f});
  }

  /// A field from x = -6 to 6 and y = -4 to 2.
  static std::string Field() {
    return Thing(R"({"Surface": {"_surfaceTypes": ["A"]}})", R"({"position": [0, -4], "children": {
      "Top": {"layer": 8, "position": [0, 0, -0.25], "components": {
        "PolygonCollider": {"points": [[-6, 0], [6, 0], [6, 6], [-6, 6]]}, "SurfaceForwarder": {}, "TriggerForwarder": {}}}}})");
  }

  FootballInit& ball() const { return dynamic_cast<FootballInit&>(Object("ball")); }
  FootballGameControllerInit& pitch() const { return dynamic_cast<FootballGameControllerInit&>(Object("pitch")); }
  std::string Shown(std::string_view team) const {
    return Deref(Deref(Object("pitch").entity().Find(team)).GetComponent<TextMesh>()).text();
  }
};

TEST_F(BallGameTest, AHardKickRollsSlowerEverySecondAndLosesAFifthAtEachBounce) {
  ASSERT_TRUE(ball().IsPlayable());
  ball().SetDirectionAndSpeed({2, 0}, 1);
  EXPECT_FLOAT_EQ(ball().speed(), 5);
  EXPECT_EQ(ball().direction().value(), Vector2(1, 0));
  const float startX = ball().position().x;
  Wait(1);
  EXPECT_NEAR(ball().speed(), 4, 0.02f);
  EXPECT_NEAR(ball().position().x - startX, 4.5f, 0.1f);

  float before = ball().speed();
  while (ball().direction().value().x > 0) {
    before = ball().speed();
    Step();
  }
  EXPECT_EQ(ball().direction().value(), Vector2(-1, 0));
  EXPECT_NEAR(ball().speed(), (before - kFrame) * 0.8f, 1e-4f);
  EXPECT_LT(ball().position().x, 6);
}

TEST_F(BallGameTest, TheTenthPointShowsNoughtOnBothDisplaysAndWins) {
  pitch().SetScoreRed(9);
  pitch().SetScoreBlue(4);
  ball().SetDirectionAndSpeed({-1, 0}, 1);
  Wait(2.5f);
  EXPECT_FALSE(ball().IsPlayable());
  Wait(2);
  EXPECT_EQ(Shown("Red"), "0");
  EXPECT_EQ(Shown("Blue"), "0");
  EXPECT_THAT(notes(), ElementsAre("win"));
  // Back on the pitch, within a unit of the centre spot, and free to roll.
  EXPECT_TRUE(ball().IsPlayable());
  EXPECT_LE(glm::length(Vector2(ball().position()) - Vector2(0, -1)), 1.001f);
}

TEST_F(BallGameTest, AGoalScoresForTheOtherTeamAndTheResetButtonClearsTheScores) {
  pitch().SetScoreRed(3);
  ball().SetDirectionAndSpeed({-1, 0}, 1);
  Wait(4.5f);
  EXPECT_EQ(Shown("Red"), "4");
  EXPECT_EQ(pitch().blueScore(), 0u);
  Press({8, 3});
  Lift();
  EXPECT_EQ(Shown("Red"), "0");
}

TEST_F(BallGameTest, AKickedBallComesToRestAtTheEdgeOfWhatItLiesOn) {
  // Without lines, as where the grass of a pitch reaches beyond them.
  Load(Room({{"field", Field()}, {"ball", std::string(kBall)}}));
  for (const Vector2& direction : {Vector2{1, 0}, Vector2{0, -1}, Vector2{-1, 1}}) {
    Drop(ball(), {0, -1.3f});
    ASSERT_TRUE(ball().IsPlayable());
    ball().SetDirectionAndSpeed(direction, 1);
    Wait(4);
    const Vector2 at = ball().position();
    EXPECT_EQ(ball().speed(), 0) << direction.x << "," << direction.y;
    EXPECT_TRUE(at.x >= -6.01f && at.x <= 6.01f && at.y >= -4.01f && at.y <= 2.01f) << at.x << "," << at.y;
  }
}

// Only its place is saved: after a load the ball lies still, and the pitch under it makes it playable again.
TEST_F(BallGameTest, ARestoredBallLiesStillAndRollsAgainWhenKicked) {
  ball().SetDirectionAndSpeed({1, 0}, 1);
  Wait(0.5f);
  Restart();
  const Vector3 restored = ball().position();
  Wait(1);
  EXPECT_EQ(ball().position(), restored);
  ASSERT_TRUE(ball().IsPlayable());
  ball().SetDirectionAndSpeed({1, 0}, 1);
  Wait(0.5f);
  EXPECT_GT(ball().position().x, restored.x + 2);
}

// Off the pitch a kick only pushes the ball sideways: one that meets it on its way down does not stop its fall, and
// where the push would leave it behind the chest that stands just beside it, it comes down in sight instead.
TEST_F(BallGameTest, AKickOffThePitchPushesTheBallAsideAndItStillLandsInSight) {
  // The chest, in front of the floor's back edge, covers from x = 8.1 to 9.1 whatever lies behind it; a tap opens it.
  const std::string chest = Thing(R"({"Clickable": {"actions": [{"type": "Note", "text": "opened"}]}})",
                                  R"({"position": [8.6, -4.45], "components": {"SpriteRenderer": {},
    "BoxCollider": {"size": [1, 2], "offset": [0, 1]},
    "InteractableObjectHolder": {"_interactableObject": {"_sortingData": {"_size": [1, 2, 0.1], "_centerOffset": [0, 1, 0]}}}}})");
  for (const auto& [isChestThere, isFalling] :
       {std::pair(false, true), std::pair(true, true), std::pair(true, false)}) {
    SCOPED_TRACE(fmt::format("{} the chest, {}", isChestThere ? "beside" : "without",
                             isFalling ? "on its way down" : "at rest"));
    // Not of the storey's group: it settles on the floor, as furniture does.
    SceneObjects room = Room({{"field", Field()}, {"ball", std::string(kBall)}, {"pitch", std::string(kPitch)}});
    if (isChestThere) room.emplace_back("chest", chest);
    Load(room);
    // The foot that kicks is held first, so that the kick meets the ball where it is let go.
    ObjectInit& boot = SpawnThing("boot", {-8, -4.2f, 0});
    Carry(boot, {-8, -3}, 1);
    Carry(ball(), {7.9f, isFalling ? 0 : -4.1f});
    Lift();
    Step(isFalling ? 5 : 30);
    ASSERT_FALSE(ball().IsPlayable());
    ASSERT_EQ(ball().isFalling(), isFalling);
    if (isFalling) ASSERT_GT(ball().position().y, -2) << "still falling";
    const float x = ball().position().x;
    ball().OnEnterInteractionZone(boot);
    Wait(2);
    Lift(1);
    Wait(1);
    EXPECT_LE(ball().position().y, -4 + 1e-3f) << "on the floor";
    if (!isChestThere) EXPECT_GT(ball().position().x, x + 0.1f);
    Press(Vector2(ball().sortingData().ToBounds(ball().transform()).center));
    EXPECT_THAT(manager().draggedObjects(), ElementsAre(&ball())) << ToText(ball().position());
    EXPECT_THAT(notes(), testing::IsEmpty());
    Lift();
    Wait(1);
  }
}

TEST(FootballBoundaryTest, ALineIsCrossedOnlyFromItsPlayingSide) {
  // Up the line x = 0, so the playing side is x > 0.
  for (const auto& [rectMin, rectMax, direction, crossed] :
       {std::tuple(Vector2{0.2f, 0}, Vector2{-0.2f, 0.1f}, Vector2{-1, 0}, true),
        std::tuple(Vector2{-0.2f, 0}, Vector2{0.2f, 0.1f}, Vector2{1, 0}, false),
        std::tuple(Vector2{0.5f, 0}, Vector2{0.3f, 0.1f}, Vector2{-1, 0}, false)}) {
    const bool actual = FootballBoundary::SegmentIntersectsRectangle({0, -1}, {0, 1}, rectMin, rectMax) &&
                        glm::dot(direction, Vector2{1, 0}) < 0;
    EXPECT_EQ(actual, crossed) << rectMin.x << " to " << rectMax.x;
  }
  Vector2 intersection;
  EXPECT_TRUE(FootballBoundary::SegmentIntersection({0, -1}, {0, 1}, {-1, 0.5f}, {1, 0.5f}, intersection));
  EXPECT_EQ(intersection, Vector2(0, 0.5f));
  EXPECT_FALSE(FootballBoundary::SegmentIntersection({0, -1}, {0, 1}, {1, -1}, {1, 1}, intersection));
}

}  // namespace
}  // namespace Vozira
