#include "game/toys/basketball_hoop.h"
#include "game/toys/register.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

constexpr Vector2 kRing{4, 2};

/// A hoop at x = -3 whose ring is at (4, 2), and a floor below; its flight takes a second.
class BasketballHoopTest : public SnapTest {
 protected:
  BasketballHoopTest() {
    RegisterToys(types());
    AddThing("ball", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
  }

  void LoadHoop(std::string_view animation) {
    Load(Room(
        {{"hoop", FormatText(R"({{"position": [-3, -2], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_sceneObjectId": "hoop", "_interactableObject": {{"type": "BasketballGame",
        "_sortingData": {{"_size": [1, 1, 0.1]}},
        "_snapperHolder": {{"_snapTypes": ["A"], "_snapParent": "Basket", "_snapAnimation": {}}},
        "_actionsOnSnap": [{{"type": "Note", "text": "snap"}}]}}}}}},
      "children": {{"Basket": {{"position": [0, 1]}}, "Ring": {{"position": [7, 4]}}}}}})",
                             animation)}}));
  }

  ICustomSnapperHolder& hoop() const { return Deref(Object("hoop").GetProperty<ICustomSnapperHolder>()); }
};

constexpr std::string_view kFlight = R"({"type": "MoveCurveAnimation", "_endPoint": "Ring", "_duration": 1})";

TEST_F(BasketballHoopTest, ACaughtBallFliesHighThroughTheRingAndFallsBelowIt) {
  LoadHoop(kFlight);
  ObjectInit& ball = SnapOnto(Object("hoop"), "ball", false);
  EXPECT_THAT(notes(), ElementsAre("snap"));
  Wait(0.5f);
  EXPECT_GT(ball.position().y, kRing.y + 0.4f);
  Wait(0.55f);
  EXPECT_TRUE(hoop().currentlySnapped().value().empty());
  Wait(2);
  EXPECT_NEAR(ball.position().x, kRing.x, 0.3f);
  EXPECT_LT(ball.position().y, kRing.y);
}

TEST_F(BasketballHoopTest, AnImmediateSnapFliesInNoTimeAndDropsTheBallBelowTheRing) {
  LoadHoop(kFlight);
  ObjectInit& ball = SnapOnto(Object("hoop"), "ball", true);
  Step(2);
  EXPECT_TRUE(hoop().currentlySnapped().value().empty());
  Wait(2);
  EXPECT_NEAR(ball.position().x, kRing.x, 0.3f);
  EXPECT_LT(ball.position().y, kRing.y);
}

TEST_F(BasketballHoopTest, WithAnotherAnimationTheBallStaysWhereItWasCaught) {
  LoadHoop(R"({"type": "EmptyAnimation"})");
  ObjectInit& ball = SnapOnto(Object("hoop"), "ball", false);
  const Vector3 caught = ball.position();
  Wait(2);
  EXPECT_EQ(ball.position(), caught);
  EXPECT_EQ(hoop().currentlySnapped().value().size(), 1u);
  EXPECT_THAT(notes(), ElementsAre("snap"));
}

// The hoop keeps no record of what flies through it, so a ball caught in flight is saved where it is in the house,
// and comes back there, out of the hoop, landing on the floor below.
TEST_F(BasketballHoopTest, ABallSavedInFlightComesBackWhereItWas) {
  LoadHoop(kFlight);
  SnapOnto(Object("hoop"), "ball", false);
  Wait(0.5f);
  const Vector3 inFlight = Object("ball").position();
  ASSERT_GT(inFlight.x, 0) << "well away from the hoop";
  Restart();
  EXPECT_NEAR(Object("ball").position().x, inFlight.x, 0.01f);
  EXPECT_FLOAT_EQ(Object("ball").position().y, -4);
  EXPECT_TRUE(hoop().currentlySnapped().value().empty());
}

}  // namespace
}  // namespace Vozira
