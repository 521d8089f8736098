/*
 * Feeds balls to a board whose hologram swallows them and checks when they are hidden, thrown out
 * or given back. The fixture loads the board and taps its switch, so a test starts with the
 * hologram on. Feed snaps a new ball onto the board; from then on the ball shrinks, is moved under
 * the inactive "Hidden" object, and comes out by a tap on the projection or when too many have
 * gathered.
 */
#include "game/devices/lab/hologram_board.h"
#include "game/devices/register.h"
#include "game/objects/capabilities/draggable.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

// Must match the place of "Switch" in kBoard, since the tests reach it by touch.
constexpr Vector2 kSwitch{-3, 0};

/// A board with one hologram, at whose middle everything is swallowed at once, and a switch at x = -3.
constexpr std::string_view kBoard = R"({"position": [0, 0], "components": {
  "BoxCollider": {"size": [2, 2]}, "TriggerForwarder": {},
  "InteractableObjectHolder": {"_interactableObject": {"type": "HologramBoard", "_toggleClickable": {},
    "_hologramsDict": [{"_type": "A", "_hologram": {
      "_clickablePart": "Switch", "_clickableHologram": "Projection",
      "_snapperHolder": {"_snapParent": "Spot", "_snapTypes": ["A"], "_simultaneouslySnapped": 20,
        "_snapAnimation": {"type": "MoveSpiralAnimation", "_fitInCircleCollider": "Spot/Outer",
                           "_fitOutsideCircleCollider": "Spot/Inner", "_inwardSpeedRange": [0, 0]}},
      "_blackHole": {"_blackHoleRange": 2, "_destroyedObjectsParent": "Hidden"}}}]}}},
  "children": {
    "Switch": {"position": [-3, 0], "components": {"BoxCollider": {}, "TriggerForwarder": {},
      "ClickablePart": {"_clickActions": {"type": "Clickable"}}}},
    "Projection": {"position": [0, 3], "components": {"BoxCollider": {}, "TriggerForwarder": {},
      "ClickablePart": {"_clickActions": {"type": "Clickable"}}}},
    "Spot": {"position": [0, 3], "children": {
      "Inner": {"layer": 7, "components": {"CircleCollider": {"radius": 0.1, "enabled": false}}},
      "Outer": {"layer": 7, "components": {"CircleCollider": {"radius": 0.5, "enabled": false}}}}},
    "Hidden": {"active": false}}})";

class BlackHoleTest : public SnapTest {
 protected:
  // The ball's snap type "A" is the one the hologram's holder takes. The holder allows 20 at once,
  // so its own limit does not interfere with the ten balls of the longest test.
  BlackHoleTest() {
    RegisterDevices(types());
    AddThing("ball", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    Load(Room({{"board", std::string(kBoard)}}));
    Press(kSwitch);
    Lift();
    Wait(0.1f);
  }

  ObjectInit& board() { return Object("board"); }
  ObjectInit& Feed() { return SnapOnto(board(), "ball"); }
  // Goes by the parent's name, since hiding is a change of parent. A ball without a parent is not
  // hidden.
  static bool IsHidden(const ObjectInit& ball) {
    const Transform* parent = ball.transform().parent();
    return parent && parent->entity().name() == "Hidden";
  }
};

TEST_F(BlackHoleTest, ASwallowTakesHalfASecondAndLeavesTheThingWhole) {
  ObjectInit& ball = Feed();
  // Partway through the half second: the ball is already smaller and blocked for touches, but not
  // yet under "Hidden".
  Wait(0.35f);
  EXPECT_TRUE(ball.AreInteractionsBlockedBy("BlackHole"));
  EXPECT_LT(ball.transform().localScale().x, 0.9f);
  EXPECT_FALSE(IsHidden(ball));

  Wait(0.25f);
  EXPECT_TRUE(IsHidden(ball));
  // The shrinking is undone once the ball is hidden, and the block is lifted, so that it can later
  // come out as it went in.
  EXPECT_EQ(ball.transform().localScale(), Vector3(1));
  EXPECT_FALSE(ball.AreInteractionsBlockedBy("BlackHole"));
  EXPECT_TRUE(Deref(ball.GetProperty<IDraggable>()).IsInteractable());
}

TEST_F(BlackHoleTest, TheTenthThingSwallowedThrowsOutTheFiveOldest) {
  std::vector<ObjectInit*> balls;
  for (int i = 0; i < 10; ++i) {
    balls.push_back(&Feed());
    // Longer than one swallow, so each ball is hidden before the next arrives and their age
    // follows their index.
    Wait(0.6f);
  }
  // Balls 0 to 4 are out and 5 to 9 stay: the tenth brings the count to ten, and half of them go.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(IsHidden(*balls[i]), i >= 5) << i;
  Wait(1.5f);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(balls[i]->GetProperty<ICustomSnapper>()->IsSnapped()) << i;
}

TEST_F(BlackHoleTest, AThingTakenOutOnItsWayInGetsItsSizeBackAndCanBeTouched) {
  ObjectInit& ball = Feed();
  // Stops the swallow at 0.2 of its 0.5 seconds. The wait after it runs past the time when the
  // swallow would have ended, so a swallow that went on regardless would hide the ball.
  Wait(0.2f);
  Deref(ball.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  Wait(0.5f);
  EXPECT_FALSE(IsHidden(ball));
  EXPECT_EQ(ball.transform().localScale(), Vector3(1));
  EXPECT_FALSE(ball.AreInteractionsBlockedBy("BlackHole"));
  EXPECT_TRUE(Deref(ball.GetProperty<IDraggable>()).IsInteractable());
}

TEST_F(BlackHoleTest, ATapOnTheProjectionThrowsOutWhatWasSwallowedFromItsMiddle) {
  ObjectInit& ball = Feed();
  Wait(0.6f);
  ASSERT_TRUE(IsHidden(ball));
  Vector2 last(ball.position());
  // The middle of "Projection", which lies at the same place as "Spot".
  Press({0, 3});
  Lift();
  // The largest distance covered in one frame. A ball that is set down elsewhere jumps in a single
  // frame, which a look at its final place alone would miss.
  float longestStep = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    longestStep = std::max(longestStep, glm::distance(last, Vector2(ball.position())));
    last = Vector2(ball.position());
  }
  EXPECT_FALSE(IsHidden(ball));
  EXPECT_LT(longestStep, 0.5f) << "it flies from where it was hidden, and is not set down somewhere else";
  // The hologram's middle is at y = 3, so the ball has come down by more than 1.
  EXPECT_LT(ball.position().y, 2.f);
  EXPECT_FALSE(Deref(ball.GetProperty<ICustomSnapper>()).IsSnapped());
}

TEST_F(BlackHoleTest, WhatItThrowsOutComesOutAtItsOwnSizeHoweverLargeThePictureIsDrawn) {
  ObjectInit& ball = Feed();
  Wait(0.6f);
  ASSERT_TRUE(IsHidden(ball));
  // As while the picture grows in, or shrinks away once the board is switched off.
  Deref(board().entity().Find("Spot")).transform().SetLocalScale({0.5f, 0.5f, 1});
  Press({0, 3});
  Lift();
  Wait(1.5f);
  ASSERT_FALSE(IsHidden(ball));
  // World scale multiplies in the scales of the parents, so a half kept from "Spot" would show
  // here as 0.5.
  EXPECT_EQ(ball.transform().worldScale(), Vector3(1));
}

TEST_F(BlackHoleTest, AThingFetchedOutOfHidingIsNoLongerTheBlackHolesToThrow) {
  ObjectInit& ball = Feed();
  Wait(0.6f);
  ASSERT_TRUE(IsHidden(ball));
  // As a call from its own holder fetches it.
  Deref(ball.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  // Taken from under the inactive "Hidden" first, then placed, so that the position is one in the
  // world.
  ball.transform().SetParent(nullptr);
  ball.transform().SetPosition({6, 0, 0});
  Press({0, 3});
  Lift();
  Wait(1.5f);
  // The tap must leave the ball exactly where it was put: the board may no longer count it among
  // what it swallowed.
  EXPECT_EQ(Vector2(ball.position()), Vector2(6, 0));
  EXPECT_TRUE(log.warnings().empty());
}

TEST_F(BlackHoleTest, ARestoredBoardThatWasOffShowsNothingAndTakesNothing) {
  Press(kSwitch);
  Lift();
  Wait(0.1f);
  Press({0, 0});
  Lift();
  Wait(0.5f);
  // While it is off, the board offers no holder at all, so nothing can be snapped onto it.
  ASSERT_EQ(board().GetProperty<ICustomSnapperHolder>(), nullptr);

  Restart();
  Wait(0.1f);
  EXPECT_EQ(board().GetProperty<ICustomSnapperHolder>(), nullptr);
}

TEST_F(BlackHoleTest, ARestoredBoardShowsItsHologramAgainWithWhatItHeld) {
  Feed();
  Wait(0.6f);
  const SaveDataPtr saved = board().CreateSaveData();
  // The record names the hologram that is on and the ids of what it holds; both are needed to
  // bring the ball back.
  ASSERT_EQ(saved->As<HologramBoardSaveData>().activeHologram, "A");
  ASSERT_THAT(saved->As<HologramBoardSaveData>().hologramsData.at(0).value.ids, testing::SizeIs(1));

  Restart();
  Wait(0.1f);
  // Saves once more instead of looking at the scene, which shows that the restored board knows its
  // contents well enough to write them again.
  const SaveDataPtr restored = board().CreateSaveData();
  const auto& record = restored->As<HologramBoardSaveData>();
  EXPECT_TRUE(Deref(dynamic_cast<const ToggleClickable::SaveData*>(record.toggleSaveData.get())).isClicked);
  EXPECT_THAT(record.hologramsData.at(0).value.ids, testing::SizeIs(1));
  EXPECT_TRUE(board().GetProperty<ICustomSnapperHolder>() != nullptr);
}

}  // namespace
}  // namespace Vozira
