/*
 * Taps a button whose list replaces, destroys, spawns, snaps, releases, teleports or blends things
 * in a room, then lets time run and checks who carries what. LoadRack sets the scene with a holder
 * of limited places and two bare targets, and Click runs the button's list. Since that list ends
 * with the note "done", the notes tell whether it went on to its end after a failure. Hatch runs a
 * thing's own list instead, which is how replacements are tried. Expected failures are read from
 * the log.
 */
#include "button_test.h"
#include "game/actions/turn_snapped_item_into_liquid.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/draggable.h"
#include "support/plain_properties.h"

namespace Vozira {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// Takes a drink until it is full.
class PlainJug final : public ISerializedInteractable, public IDrinkReceiver {
 public:
  int drinkCount() const override { return fill > 0 ? 1 : 0; }
  // Takes the least of what is offered, the room left and one frame's share of `speed`, and
  // returns what it did not take. At a fill of 0.9, an amount of 0.5 and a speed of 60, 0.1 goes
  // in and 0.4 comes back. The division by 60 makes `speed` a rate per second as long as this is
  // called once a frame.
  float TakeDrink(Color, float amount, float speed) override {
    const float flow = std::min({amount, 1 - fill, speed / 60});
    fill += flow;
    return amount - flow;
  }

  float fill = 0;
};

class ObjectActionsTest : public ButtonTest {
 protected:
  // An egg turns into a chick, which can be held and can carry a load just as the egg can, so
  // hand, holder and load have somewhere to go. A berry fits the rack but has no place for a load.
  ObjectActionsTest() {
    types().Add<ISerializedInteractable, PlainFood, PlainJug, Hands>();
    AddThing("doll", R"({"Hands": {}})");
    AddThing("berry", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "PlainFood": {})"));
    AddThing("chick", StackableWith(R"("HandHeld": {})"), kSpotOnTop);
    AddThing("egg", StackableWith(R"("HandHeld": {}, "Clickable": {"actions": [{"type": "ReplaceObject",
      "_holder": ".", "_replacement": "things/chick", "_isNonSkippable": false}]})"),
             kSpotOnTop);
  }

  /// The button beside a "rack", which holds that many things and then refuses, and the entities "here" and "there".
  void LoadRack(std::string_view actions, int places = 1) {
    // The rack's Spot is one above it, so what is snapped in comes to (5, -1). "here" and "there"
    // lie 4 apart.
    LoadButton(actions,
               {{"rack", Thing(FormatText(R"({{"PlainJug": {{}}, "SnapperHolder": {{"_snapTypes": ["A"],
                                "_snapParent": "Spot", "_simultaneouslySnapped": {},
                                "_onSnapperLimitReachedAction": "PreventSnapping"}}}})",
                                          places),
                               R"({"position": [5, -2], "components": {"SnapperHolderForwarder": {}},
                                   "children": {"Spot": {"position": [0, 1, -0.1]}}})")}},
               {{"here", R"({"position": [-2, 0]})"}, {"there", R"({"position": [2, 0]})"}});
  }

  void Hatch(const ObjectInit& egg) { static_cast<void>(egg.GetProperty<Clickable>()->InvokeAction(commonArgs(), {})); }

  void PutInLeftHand(const ObjectInit& thing) {
    SpawnThing("doll").GetProperty<Hands>()->HoldInHand(*thing.GetProperty<IHandHeld>(), true, true);
  }

  // Asks for the carrier and not for the height: a thing may lie on the floor's top without the
  // floor holding it.
  bool IsOnTheFloor(std::string_view thing) const { return Carrying::CarrierOf(Object(thing)) == &Object("floor"); }
};

TEST_F(ObjectActionsTest, AnEggInAHandIsAChickInThatHandAtTheEndOfTheNextFrame) {
  Load(Room());
  PutInLeftHand(SpawnThing("egg"));
  Hatch(Object("egg"));
  Step();
  EXPECT_THAT(Things("chick"), IsEmpty());
  Step();
  const Option<HandHeldSnapData> hand = PropertyOf<IHandHeld>("chick").IsSnapped();
  EXPECT_TRUE(hand && hand->isLeftHand);

  // The exchange has to be in the save too, or the egg would come back, alone or beside the chick.
  Restart();
  EXPECT_THAT(Things("chick"), SizeIs(1));
  EXPECT_THAT(Things("egg"), IsEmpty());
}

TEST_F(ObjectActionsTest, AReplacementTakesOverTheHolderAndTheLoadAndHappensOnlyOnce) {
  // The button is not tapped in this test; the delay merely fills the list that LoadRack asks for.
  LoadRack(R"({"type": "TriggeredDelay"})");
  ObjectInit& egg = SnapOnto(Object("rack"), "egg");
  SnapOnto(egg, "cup");
  Hatch(egg);
  Step();
  // A second tap while the first exchange is still under way has to fail with an error, not make a
  // second chick.
  Hatch(egg);
  Wait(1);
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("chick"));
  EXPECT_THAT(LoadOf(Object("chick")), ElementsAre("cup"));
  EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("was not found for replacement!")));
}

TEST_F(ObjectActionsTest, WhatTheReplacementCannotCarryFalls) {
  AddThing("seed", StackableWith(R"("Clickable": {"actions": [{"type": "ReplaceObject", "_holder": ".",
    "_replacement": "things/berry", "_isNonSkippable": false}]})"),
           kSpotOnTop);
  LoadRack(R"({"type": "TriggeredDelay"})");
  ObjectInit& seed = SnapOnto(Object("rack"), "seed");
  SnapOnto(seed, "cup");
  Hatch(seed);
  Wait(1.5f);
  // That the load has nowhere to go does not stop the exchange: the berry still gets the seed's
  // place in the rack.
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("berry"));
  EXPECT_TRUE(IsOnTheFloor("cup")) << "a berry holds nothing";
}

TEST_F(ObjectActionsTest, WhatReplacesALooseThingComesDownWithItsLoad) {
  LoadRack(R"({"type": "TriggeredDelay"})");
  // At rest on the floor's top, as at a dispenser's chute, without the floor holding it.
  ObjectInit& egg = SpawnThing("egg", {3, -4, 0});
  SnapOnto(egg, "cup");
  Hatch(egg);
  Wait(1.5f);
  // There is no holder to hand over, so the chick has to find the floor itself and bring the cup
  // along.
  EXPECT_TRUE(IsOnTheFloor("chick"));
  EXPECT_THAT(LoadOf(Object("chick")), ElementsAre("cup"));
}

TEST_F(ObjectActionsTest, AnObjectThatCannotBeDestroyedIsNotReplacedAtAll) {
  LoadButton(R"({"type": "ReplaceObject", "_holder": "statue", "_replacement": "things/chick"})",
             {{"statue", Thing("{}", DescriptionPatch(R"({"_canBeDestroyed": false})"))}});
  Click();
  Step(3);
  // The refusal has to come before the spawn, or the statue and a chick would both be there.
  EXPECT_THAT(Things("chick"), IsEmpty());
  EXPECT_NO_THROW(Object("statue"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Trying to destroy object that can not be destroyed.")));
  EXPECT_THAT(notes(), ElementsAre("done"));
}

TEST_F(ObjectActionsTest, AListGoesOnAfterDestroyingItsOwnObject) {
  LoadButton(R"({"type": "DestroyObject", "_holder": "."}, {"type": "DestroyObject", "_holder": "."})");
  Click();
  Step(3);
  EXPECT_THROW(Object("button"), std::exception);
  // The second action finds its target gone and logs that. The list still reaches "done", although
  // the object it belongs to no longer exists.
  EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("was not found for deletion!")));
  EXPECT_THAT(notes(), ElementsAre("done"));
}

TEST_F(ObjectActionsTest, ASpawnedObjectFallsFromItsPlace) {
  LoadRack(R"({"type": "SpawnObjectAtTransform", "_template": "things/cup", "_target": "there", "_offset": [-1, 0]})");
  Click();
  Wait(2);
  EXPECT_TRUE(IsOnTheFloor("cup"));
  // "there" is at 2 and the offset takes off 1.
  EXPECT_NEAR(Object("cup").position().x, 1, 0.01f);
}

TEST_F(ObjectActionsTest, OnlyAsManyTemplatesAreDealtOutAsThereArePlaces) {
  LoadRack(R"({"type": "SpawnObjectsAtTransform", "_templates": ["things/cup", "things/berry", "things/chick"],
               "_targets": ["here", "there"], "_delayBetweenSpawns": 0.5})");
  Click();
  // The first thing comes with the tap, the second after the delay of half a second. Either
  // template may be first, so the two are counted together.
  EXPECT_EQ(Things("cup").size() + Things("berry").size(), 1);
  Wait(1.2f);
  // The third template finds no target left and is passed over without an error or a wait.
  EXPECT_THAT(Things("chick"), IsEmpty());
  // The distance from -2 to 2, whichever of the two lies where.
  EXPECT_NEAR(std::abs(Object("cup").position().x - Object("berry").position().x), 4, 0.01f);
  EXPECT_THAT(notes(), ElementsAre("done"));
}

// A touch at a limit says "not now" in place of the whole list: not its usual "yes" with nothing to show for it. Once
// one of the things is gone, the list plays as before and makes one again.
class SpawnAtItsLimitTest : public ObjectActionsTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(SpawnAtItsLimitTest, AnswersNotNowInPlaceOfItsList) {
  LoadRack(FormatText(
      R"({{"type": "Note", "text": "yes"}}, {{{}, "_atLimitActions": [{{"type": "Note", "text": "not now"}}]}})",
      GetParam()));
  for (std::size_t i = 0; i < Spawning::kMostAtOnce; ++i) SpawnThing("cup", {-3, 3, 0});
  Click();
  Wait(1);
  // Neither "yes" nor "done" is there: the limit is looked at before the first action starts,
  // although the spawn comes second in the list.
  EXPECT_THAT(notes(), ElementsAre("not now"));
  EXPECT_THAT(Things("cup"), SizeIs(Spawning::kMostAtOnce));

  Spawning::Destroy(*Things("cup").front());
  // Gives the destroyed cup time to go before the next tap.
  Wait(0.1f);
  Click();
  Wait(1);
  // The notes add up over both taps; the second one adds the ordinary list without another "not
  // now".
  EXPECT_THAT(notes(), ElementsAre("not now", "yes", "done"));
  EXPECT_THAT(Things("cup"), SizeIs(Spawning::kMostAtOnce));
}

// Each text holds the fields of one action without its braces; the test adds the actions for the
// limit and closes it.
INSTANTIATE_TEST_SUITE_P(
    EverySpawnAction, SpawnAtItsLimitTest,
    testing::Values(R"("type": "SpawnObjectAtTransform", "_template": "things/cup", "_target": "there")",
                    R"("type": "SpawnObjectsAtTransform", "_templates": ["things/cup"], "_targets": ["here"])",
                    R"("type": "SpawnObjectAndSnap", "_template": "things/cup", "_target": "rack")"));

// An egg hatches as a spawn action spawns: with as many chicks about as may be, it stays an egg and says "not now",
// and one that is replaced by its own kind leaves room for the new one.
TEST_F(ObjectActionsTest, AReplacementKeepsAsFewOfItsKindAsASpawn) {
  // Both kinds turn into a bowl, and each one's note names the kind that was refused.
  for (const std::string_view kind : {"nut", "bowl"}) {
    AddThing(kind, DraggableWith(FormatText(R"("Clickable": {{"actions": [{{"type": "ReplaceObject", "_holder": ".",
      "_replacement": "things/bowl", "_isNonSkippable": false,
      "_atLimitActions": [{{"type": "Note", "text": "{} not now"}}]}}]}})",
                                            kind)));
  }
  LoadRack(R"({"type": "TriggeredDelay"})");
  for (std::size_t i = 0; i < Spawning::kMostAtOnce; ++i) SpawnThing("bowl", {-3, 3, 0});
  // A handle turns false once its object is gone, so it tells whether this very thing was
  // replaced; a count of bowls could not.
  const Handle<ObjectInit> nut(SpawnThing("nut", {3, 3, 0}));
  Hatch(*nut);
  Wait(1);
  EXPECT_TRUE(nut) << "it was replaced at the limit";
  EXPECT_THAT(notes(), ElementsAre("nut not now"));

  const Handle<ObjectInit> bowl(*Things("bowl").front());
  // The room is still full, but one bowl goes as one comes, so the number stays at the limit and
  // the exchange is allowed.
  Hatch(*bowl);
  Wait(1);
  EXPECT_FALSE(bowl) << "a bowl was not replaced by a bowl";
  EXPECT_THAT(Things("bowl"), SizeIs(Spawning::kMostAtOnce));

  Spawning::Destroy(*Things("bowl").front());
  // No frame passes after the destruction: the place it frees counts at once.
  Hatch(*nut);
  Wait(1);
  EXPECT_FALSE(nut) << "it was not replaced once there was room";
  EXPECT_THAT(Things("bowl"), SizeIs(Spawning::kMostAtOnce));
  // Still the one note from the first try, so neither of the later exchanges was refused.
  EXPECT_THAT(notes(), ElementsAre("nut not now"));
}

TEST_F(ObjectActionsTest, WhatFliesInLandsUnlessItWasPutElsewhereOnTheWay) {
  LoadRack(R"({"type": "SpawnObjectsAtTransform", "_templates": ["things/cup", "things/berry"],
               "_targets": ["here", "there"], "_animation": {"_initialPosition": ".",
                 "_animation": {"type": "MoveAnimation", "_duration": 1}}})");
  Click();
  Wait(0.5f);
  // Halfway through its flight the berry gets another holder, and the flight must not pull it out
  // again.
  ASSERT_TRUE(TrySnap(PropertyOf<ICustomSnapperHolder>("rack"), PropertyOf<ICustomSnapper>("berry"), false));
  // The list waits for the flights, so "done" is not there yet.
  EXPECT_THAT(notes(), IsEmpty());
  Wait(0.6f);
  EXPECT_TRUE(IsOnTheFloor("cup"));
  EXPECT_TRUE(Object("berry").entity().IsWithin(Object("rack").entity()));
  // A target is a place to land and not a parent: nothing may stay under it afterwards.
  EXPECT_THAT(Named("here").children(), IsEmpty());
  EXPECT_THAT(notes(), ElementsAre("done"));
}

/// Out of view, a thing is held still: what was on its way lands where the flight left it, and stays there.
TEST_F(ObjectActionsTest, WhatFliesInOutOfViewLandsWhereItsFlightLeftIt) {
  LoadRack(R"({"type": "SpawnObjectsAtTransform", "_templates": ["things/cup"], "_targets": ["here"],
               "_animation": {"_initialPosition": ".", "_animation": {"type": "MoveAnimation", "_duration": 1}}})");
  Click();
  Wait(0.5f);
  const float halfway = Object("cup").position().x;
  Object("cup").entity().SetActive(false);
  // Longer than the rest of the flight, so that its time runs out while the cup is hidden.
  Wait(1.5f);
  Object("cup").entity().SetActive(true);
  Wait(1);
  EXPECT_TRUE(IsOnTheFloor("cup"));
  // Somewhere on its way from there to "here", and not at the origin of the floor that took it.
  const float landed = Object("cup").position().x;
  // The cup may lie anywhere between the point where it was hidden and the target at -2. If
  // `halfway` were -4, -4.05 to -1.95 would pass.
  EXPECT_LE(std::min(halfway, -2.f) - 0.05f, landed);
  EXPECT_LE(landed, std::max(halfway, -2.f) + 0.05f);
}

/// A finger may catch what flies in: from then on the thing is the finger's, and lies where she lets it go.
TEST_F(ObjectActionsTest, WhatAFingerCatchesInFlightGoesWithTheFingerAndLiesWhereItIsLetGo) {
  LoadRack(R"({"type": "SpawnObjectsAtTransform", "_templates": ["things/cup"], "_targets": ["here"],
               "_animation": {"_initialPosition": ".", "_animation": {"type": "MoveAnimation", "_duration": 1}}})");
  Click();
  Wait(0.2f);
  Carry(Object("cup"), {1, -1});
  const Vector2 held = Object("cup").position();
  // The flight was to last a second and the finger came 0.2 seconds into it, so a flight that
  // still moved the cup would show in these frames.
  Step(3);
  EXPECT_EQ(Vector2(Object("cup").position()), held) << "the flight pulls at what the finger holds";
  Lift();
  Wait(2);
  EXPECT_TRUE(IsOnTheFloor("cup"));
  EXPECT_NEAR(Object("cup").position().x, held.x, 0.05f);
  EXPECT_THAT(notes(), ElementsAre("done"));
}

/// What a teleport moves goes where it is sent, also when a finger caught it on the way, and is not left in the finger
/// while it lies there.
TEST_F(ObjectActionsTest, WhatAFingerCatchesOnItsTeleportIsSentOnAndFallsThere) {
  LoadRack(R"({"type": "TeleportHolderRefToOtherHolder", "_source": "things/cup", "_target": {"scene": "rack"},
               "_offset": [2, 3], "_animation": {"type": "MoveAnimation", "_duration": 1}})");
  SpawnThing("cup", {-3, 1, 0});
  Click();
  Wait(0.2f);
  Carry(Object("cup"), {0, -1});
  Wait(1);
  // Asked before the finger is lifted: the teleport itself has to take the cup out of the finger.
  EXPECT_FALSE(PropertyOf<IDraggable>("cup").IsDragged());
  Lift();
  Wait(2);
  EXPECT_TRUE(IsOnTheFloor("cup"));
  // The rack's x of 5 plus the offset of 2, and not the place the finger had dragged it to.
  EXPECT_NEAR(Object("cup").position().x, 7, 0.05f);
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(ObjectActionsTest, WhatAFullHolderThatKeepsWhatItHasRefusesIsLoggedAndFalls) {
  LoadRack(R"({"type": "SpawnObjectAndSnap", "_template": "things/cup", "_target": "rack"},
              {"type": "SpawnObjectAndSnap", "_template": "things/berry", "_target": "rack"})");
  Click();
  Wait(2);
  // The rack has one place, and PreventSnapping makes it keep the cup rather than give it up for
  // the berry.
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("cup"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Failed to snap ")));
  EXPECT_TRUE(IsOnTheFloor("berry"));
}

TEST_F(ObjectActionsTest, WhatDoesNotFitAHolderFalls) {
  AddThing("pin", DraggableWith(R"("Snapper": {"_snapTypes": ["B"]})"));
  LoadRack(R"({"type": "SpawnObjectAndSnap", "_template": "things/pin", "_target": "rack"})");
  Click();
  Wait(2);
  EXPECT_THAT(LoadOf(Object("rack")), IsEmpty());
  // The types "B" and "A" do not match, which is a different error from that of a full holder,
  // though the pin falls just as the refused berry does.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Failed to resolve snap pair between ")));
  EXPECT_TRUE(IsOnTheFloor("pin"));
}

TEST_F(ObjectActionsTest, AnObjectUnderATransformIsSnappedIn) {
  LoadRack(R"({"type": "SnapToSnapperHolder", "_snapperParent": "here", "_target": "rack"})");
  Click();
  // Nothing lies under "here" yet. The failure is logged, and the same button works once there is
  // a cup.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Cannot find InteractableObjectHolder in ")));
  SpawnThing("cup").entity().SetParent(&Named("here"));
  Click();
  Wait(1);
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("cup"));
}

TEST_F(ObjectActionsTest, AThingInAFingerIsLetGoBeforeItIsSnappedIn) {
  LoadRack(R"({"type": "SnapToSnapperHolder", "_snapperParent": "here", "_target": "rack"})");
  ObjectInit& cup = SpawnThing("cup", {-2, 0, 0});
  cup.entity().SetParent(&Named("here"));
  Carry(cup, {-4, 1});
  Click();
  // The finger moves on after the tap; the cup must neither follow it nor be dropped where it
  // lifts.
  HoldAt({-8, 3});
  Lift();
  Wait(2);
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("cup"));
  EXPECT_FALSE(PropertyOf<IDraggable>("cup").IsDragged());
  // The rack at (5, -2) plus its Spot at (0, 1).
  EXPECT_NEAR(Object("cup").position().x, 5, 0.01f);
  EXPECT_NEAR(Object("cup").position().y, -1, 0.01f);
}

TEST_F(ObjectActionsTest, AnObjectThatIsInTheHolderAlreadyStaysThere) {
  LoadRack(R"({"type": "SnapToSnapperHolder", "_snapperParent": "rack/Spot", "_target": "rack"})");
  const ObjectInit& cup = SnapOnto(Object("rack"), "cup");
  // The cup found under the Spot is already in the holder it is sent to. The tap must neither drop
  // it nor fail because the one place is taken.
  Click();
  Wait(1);
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("cup"));
  EXPECT_EQ(Carrying::CarrierOf(cup), &Object("rack"));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(ObjectActionsTest, AHolderIsEmptiedAndItsObjectsKeepTheirBlockers) {
  LoadRack(R"({"type": "EnableDisablePropertiesInSnappedObjects", "_snapperHolder": "rack",
               "_disableDraggingTags": ["a", "b"], "_enableDraggingTags": ["b"], "_disableInteractionsTags": ["c"]},
              {"type": "UnsnapFromHolder", "_snapperHolder": "rack"})",
           2);
  for (const char* thing : {"cup", "berry"}) SnapOnto(Object("rack"), thing);
  Click();
  Wait(2);
  for (const char* thing : {"cup", "berry"}) {
    EXPECT_TRUE(IsOnTheFloor(thing));
    // The blockers were set inside the rack and must hold after the release. "b" is in both lists
    // and ends up free, so enabling has the last word over disabling.
    EXPECT_TRUE(PropertyOf<IDraggable>(thing).IsDraggingBlockedBy("a"));
    EXPECT_FALSE(PropertyOf<IDraggable>(thing).IsDraggingBlockedBy("b"));
    EXPECT_TRUE(Object(thing).AreInteractionsBlockedBy("c"));
  }
}

TEST_F(ObjectActionsTest, ATeleportEmptiesTheHandAndLetsTheThingFallFromTheTarget) {
  LoadRack(R"({"type": "TeleportHolderRefToOtherHolder", "_source": "things/cup", "_target": {"scene": "rack"},
               "_offset": [2, 3]})");
  Click();
  // Without a cup in the room there is nothing to teleport; the message names the source with its
  // file ending.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Failed to find spawned object `things/cup.json`"));
  PutInLeftHand(SpawnThing("cup"));
  Click();
  EXPECT_FALSE(PropertyOf<IHandHeld>("cup").IsSnapped());
  // Without an animation the cup is there within the tap itself: (5, -2) plus (2, 3) is (7, 1).
  // The fall begins from that point.
  EXPECT_EQ(Vector2(Object("cup").position()), Vector2(7, 1));
  Wait(2);
  EXPECT_TRUE(IsOnTheFloor("cup"));
}

TEST_F(ObjectActionsTest, ATeleportEndsWhenItsObjectIsDestroyedOnTheWay) {
  LoadRack(R"({"type": "TeleportHolderRefToOtherHolder", "_source": "things/cup", "_target": {"scene": "rack"},
               "_animation": {"type": "MoveAnimation", "_duration": 1}})");
  SpawnThing("cup", {-3, 1, 0});
  Click();
  Wait(0.3f);
  EXPECT_THAT(notes(), IsEmpty());
  Spawning::Destroy(Object("cup"));
  // Two frames are far less than the 0.7 seconds the flight had left, so the list goes on because
  // the cup is gone and not because the time is up.
  Step(2);
  EXPECT_THAT(notes(), ElementsAre("done"));
}

class BlendingTest : public ObjectActionsTest {
 protected:
  // The rack is both source and target, as it has a holder and a jug. Its two places let food and
  // something else, or two pieces of food, lie in it together.
  void Blend(std::initializer_list<const char*> things) {
    LoadRack(
        R"({"type": "TurnSnappedItemIntoLiquid", "_sourceSnapperHolder": "rack", "_targetLiquidContainer": "rack"})",
        2);
    for (const char* thing : things) SnapOnto(Object("rack"), thing);
    Click();
  }

  float fill() const { return PropertyOf<PlainJug>("rack").fill; }
};

TEST_F(BlendingTest, FoodIsPouredInTenSecondsAndThenGoesWhileOtherThingsStay) {
  Blend({"cup", "berry"});
  // The cup is no food. It is reported at the tap and passed over, and the berry beside it is
  // still poured.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Snapped object is not supported: " + Object("cup").entity().path()));
  Wait(9.5f);
  // The berry stays whole in the rack while it is poured and goes at the end, after ten seconds.
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("cup", "berry"));
  Wait(1);
  EXPECT_THAT(LoadOf(Object("rack")), ElementsAre("cup"));
  EXPECT_NEAR(fill(), 1, 0.001f);
}

TEST_F(BlendingTest, FoodThatIsGoneIsNotPoured) {
  Blend({"berry", "berry"});
  Wait(1);
  for (ObjectInit* berry : Things("berry")) Spawning::Destroy(*berry);
  Wait(1);
  // One second at a tenth a second, the pace at which the single berry above fills the jug. Two
  // berries do not double it, and the second after they are gone adds nothing.
  EXPECT_NEAR(fill(), 0.1f, 0.01f);
  // The list does not wait out the ten seconds for food that no longer exists.
  EXPECT_THAT(notes(), ElementsAre("done"));
}

}  // namespace
}  // namespace Vozira
