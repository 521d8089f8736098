/*
 * Plays through a drip stand: a bag hangs on its hook, a needle is dragged onto a doll, and while
 * both are in place the bag fills with blood. LoadDrip sets up the stand and the doll, SnapOnto
 * hangs a bag, and NeedleOnDoll and NeedleOff carry the needle by touch. Progress is read from the
 * bag's own liquid state with level(). The order of needle and bag does not matter, but losing the
 * needle, by hand or because the doll is gone, stops the fill.
 */
#include "game/devices/clinic/drip_holder.h"

#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "game/liquids/liquid_container.h"
#include "game/liquids/register.h"
#include "game/objects/spawning.h"
#include "support/plain_properties.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The same place as `_localPosition` below, since the stand is at the origin. The needle comes
// back here whenever it is let go away from a doll.
constexpr Vector2 kNeedle{-3, 1};
constexpr Vector3 kDoll{-6, -4, 0};
constexpr Vector2 kAway{3, -2};
constexpr Color kRed{1, 0, 0, 1};
constexpr float kStep = 1.f / 120;  ///< Of the level, in one frame of the default two seconds' filling.

class DripHolderTest : public SnapTest {
 protected:
  DripHolderTest() {
    RegisterDevices(types());
    RegisterLiquids(types());
    types().Add<ISerializedInteractable, Hands>();
    // The doll's snapper has the type that the needle looks for, while the bag has type A, so
    // neither can take the other's place.
    AddThing("doll", DraggableWith(R"("Snapper": {"_snapTypes": [{"type": "CharacterSnapperType"}]}, "Hands": {})"));
    AddThing("bag", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "LiquidContainer": {"_glassTransform": ".",
      "_selfContainerType": "A", "_liquidFillType": {"type": "EmptyLiquidFill"}})"));
  }

  /// A stand at the origin whose bag hangs at its top, with the needle on its line to its left.
  void LoadDrip() {
    // Despite its name, `_characterHolder` is what holds the bag: it takes type A and hangs it on
    // the hook. No filling time is given, so the default of two seconds holds.
    Load(Room({{"drip", R"({"components": {"BoxCollider": {"size": [1, 4]}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "drip", "_interactableObject": {"type": "DripHolder",
        "_bloodGatheringNeedleDraggable": {"draggingTransform": "Needle", "fallSettings": {}, "_offsetSettings": {},
          "_specificTriggerForwarder": "Needle", "_localPosition": [-3, 1, 0], "_duration": 0.2},
        "_bloodGatheringNeedleSnapper": {"_snapTypes": [{"type": "CharacterSnapperType"}], "_snapTransform": "Needle"},
        "_characterHolder": {"_snapTypes": ["A"], "_snapParent": "Hook"},
        "_placeOnCharacter": {"_snapSound": {"_sound": "sounds/snap.wav"}, "_unsnapSound": {"_sound": "sounds/unsnap.wav"}}}}},
      "children": {"Hook": {"position": [0, 3]},
        "Needle": {"position": [-3, 1], "components": {"BoxCollider": {"size": [0.5, 0.5]}, "TriggerForwarder": {}}}}})"}}));
    SpawnThing("doll", kDoll);
    // Lets the room and the doll come to rest before a test begins to measure.
    Wait(1);
  }

  DripHolderInit& drip() { return dynamic_cast<DripHolderInit&>(Object("drip")); }
  // The bag must have been hung first; `at` throws if there is none.
  LiquidContainer& bag() { return Deref(Things("bag").at(0)->GetProperty<LiquidContainer>()); }
  float level() { return bag().state().liquids.fillAmount(); }
  bool needleOnDoll() { return drip().needleSnapper().snapToCharacterCondition().value().isSnapped; }

  Vector2 needle() { return Vector2(Object("drip").entity().Find("Needle")->transform().position()); }

  /// Away from the doll, and back to its place on the stand.
  void NeedleOff() {
    // Starts from where the needle is now, so it works from the doll as well as from the stand.
    // The wait covers the 0.2 seconds of the way back.
    Press(needle());
    HoldAt(kAway);
    Lift();
    Wait(0.5f);
  }

  void NeedleOnDoll() {
    // Needs the needle at its place on the stand and the doll at kDoll, as both points are fixed.
    // Tests that move either must put it back first.
    Press(kNeedle);
    HoldAt({kDoll.x, kDoll.y + 0.5f});
    Lift();
    log.TakeErrors();  // The test doll has no body parts for the needle to touch on the way.
    ASSERT_TRUE(needleOnDoll());
  }
};

TEST_F(DripHolderTest, TheNeedleSnapsOntoADollAndFillsAnEmptyBagWithBloodInTwoSecondsAndTakenOffStopsIt) {
  LoadDrip();
  SnapOnto(drip(), "bag");
  // Hanging the bag may make sounds too; from here on only those of the needle are counted.
  audio.played.clear();
  NeedleOnDoll();
  EXPECT_THAT(audio.played, ElementsAre("sounds/snap.wav"));
  EXPECT_THAT(analytics.events, Contains("snap [snapper -> drip] [holder -> doll]"));
  EXPECT_THAT(tutorial.events, Contains("snap drip doll"));
  // Read after the needle is on, because the fill begins at once and has already added a little.
  const float start = level();
  Wait(1);
  // One of two seconds fills half the bag. The margin of two frames is 2/120, about 0.017.
  EXPECT_NEAR(level() - start, 0.5f, 2 * kStep);
  EXPECT_EQ(bag().state().liquids.drink1->color, kRed);

  ObjectInit& doll = *Things("doll").at(0);
  // Keeps the distance to the doll and not the place, so it can be compared after she has moved 4
  // to the right.
  const Vector2 onDoll = needle() - Vector2(doll.position());
  doll.transform().SetPosition(doll.position() + Vector3(4, 0, 0));
  Step();
  EXPECT_EQ(needle() - Vector2(doll.position()), onDoll) << "the needle goes where she goes";
  // Back to where NeedleOnDoll will aim later in this test.
  doll.transform().SetPosition(kDoll);
  Step();

  audio.played.clear();
  Press(needle());
  EXPECT_FALSE(needleOnDoll()) << "picking the needle up takes it off the doll";
  EXPECT_THAT(audio.played, ElementsAre("sounds/unsnap.wav"));
  EXPECT_TRUE(Carrying::IsContactless(*Things("bag").at(0))) << "the bag on the hook takes no contacts, as before";
  const float reached = level();
  HoldAt(kAway);
  Lift();
  Wait(1);
  EXPECT_EQ(level(), reached) << "the level reached stays";
  // The margin is wider than before, 0.05 or six frames, since the fill also ran during the steps
  // and the press above.
  EXPECT_NEAR(reached - start, 0.5f, 0.05f);
  log.TakeErrors();

  NeedleOnDoll();
  // About half is missing, which takes one second, so the bag is full well before this ends. The
  // level must be exactly 1, with no overshoot from the last frame.
  Wait(1.5f);
  EXPECT_EQ(level(), 1) << "the last step stops at full";
  // A full bag stays full, however often the needle goes on again.
  for (int again = 0; again < 3; ++again) {
    NeedleOff();
    NeedleOnDoll();
    Step();
    EXPECT_EQ(level(), 1);
  }
}

TEST_F(DripHolderTest, ABagHungAfterTheNeedleFillsAndWhatItHeldTurnsIntoBlood) {
  LoadDrip();
  NeedleOnDoll();
  // The needle sits on the doll with no bag to fill, so the fill can only begin when the bag
  // arrives.
  Wait(0.5f);
  SnapOnto(drip(), "bag");
  Step();
  EXPECT_GT(level(), 0) << "hanging the bag starts the fill";

  NeedleOff();
  const DrinkState drink{.color = {0, 0, 1, 1}, .percentage = 0.2f};
  // Three drinks of 0.2 make 0.6 in all. They become a single red one that goes on from there, so
  // after the first frame it holds 0.6 + 1/120, about 0.608.
  bag().SetState({.liquids = {.drink1 = drink, .drink2 = drink, .drink3 = drink}});
  NeedleOnDoll();
  const LiquidsState blood = bag().state().liquids;
  ASSERT_TRUE(blood.drink1.isSome());
  EXPECT_EQ(blood.drink1->color, kRed);
  EXPECT_NEAR(blood.drink1->percentage, 0.6f + kStep, 0.001f) << "it starts from what the bag held, at once";
  EXPECT_FALSE(blood.drink2.isSome());
  log.TakeErrors();
}

TEST_F(DripHolderTest, ANeedleLetGoAwayFromADollGoesBackToItsPlaceAndFillsNothing) {
  LoadDrip();
  SnapOnto(drip(), "bag");
  audio.played.clear();
  NeedleOff();
  // The needle came from the stand and never touched the doll, so there is no unsnap sound and no
  // blood.
  EXPECT_EQ(needle(), kNeedle);
  EXPECT_FALSE(needleOnDoll());
  EXPECT_THAT(audio.played, IsEmpty());
  EXPECT_EQ(level(), 0);
}

TEST_F(DripHolderTest, ADollThatGoesAwayTakesTheNeedleOffAndTheFillStops) {
  LoadDrip();
  SnapOnto(drip(), "bag");
  NeedleOnDoll();
  Wait(0.5f);
  Spawning::Destroy(*Things("doll").at(0));
  Wait(0.5f);
  EXPECT_FALSE(needleOnDoll());
  EXPECT_EQ(needle(), kNeedle) << "it goes back to its place";
  // Read only after the needle is back, so a level that still rises later would show a fill left
  // running.
  const float reached = level();
  Wait(0.5f);
  EXPECT_EQ(level(), reached);
  // Shows that the fill had begun before the doll went, and that stopping it does not empty the
  // bag.
  EXPECT_GT(reached, 0);
}

TEST_F(DripHolderTest, ARestoredStandHoldsItsBagAndFillsNothingUntilTheNeedleIsPutOnAgain) {
  LoadDrip();
  SnapOnto(drip(), "bag");
  NeedleOnDoll();
  Wait(0.2f);
  const float reached = level();
  Restart();
  // The bag comes back from the save record; the needle starts at its place on the stand.
  ASSERT_EQ(drip().currentlySnapped().value().size(), 1u);
  EXPECT_FALSE(needleOnDoll()) << "no record keeps the needle on the doll";
  EXPECT_EQ(needle(), kNeedle);
  Wait(0.5f);
  // The margin is smaller than the 1/120 that one frame adds, so even a single frame of filling in
  // this half second would be noticed.
  EXPECT_NEAR(level(), reached, 0.001f);
  NeedleOnDoll();
  Wait(0.1f);
  EXPECT_GT(level(), reached);
  log.TakeErrors();
}

}  // namespace
}  // namespace Vozira
