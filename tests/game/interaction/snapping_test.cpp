/*
 * Checks how things are put on holders, piled up, pushed out, carried away, saved and restored.
 * Most tests load a room with a holder named hook at (3, -4), then place things either directly
 * with SnapOnto and SnapSomethingToIt or by finger with Carry, Lift and Drop. Placement takes
 * time, so tests wait before they look at final positions or at effects that come with the
 * finished snap. Restart and the edited save files take the same state through a load, and objects
 * must be looked up again afterwards.
 */
#include "engine/physics/physics.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/snap_resolution.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/custom_interactable.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Answer = CanSnapSomethingOnItResult;

class SnappingTest : public SnapTest {
 protected:
  // A cup can be placed but carries nothing, while a plate does both, so plates can form piles.
  SnappingTest() {
    AddThing("cup", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    AddThing("plate", StackableWith(), kSpotOnTop);
  }

  /// A holder of type A that stands on the floor at x = 3.
  void LoadHook(std::string_view fields = "", const SaveFiles& save = {}) {
    // The extra fields follow the snap types directly, so they must be empty or begin with a
    // comma.
    const std::string holder = FormatText(R"({{"SnapperHolder": {{"_snapTypes": ["A"]{}}}}})", fields);
    Load(Room({{"hook", Thing(holder, R"({"position": [3, -4]})")}}), save);
  }

  // Looked up at each call, so it stays right after a restart or another LoadHook.
  SnapperHolder& hook() const { return PropertyOf<SnapperHolder>("hook"); }

  /// The save of the hook with one more than it takes, as an older game could write: the first goes when the second
  /// comes.
  SaveFiles SaveWithFirstOnTheHook(const ObjectInit& first) const {
    // The running game is not changed: the id goes to the front of the hook's list in the files
    // alone. The given object must be part of the same scene, so that a load of these files can
    // find it.
    SaveFiles files = resolver().CreateSaveFiles();
    for (const SaveDataPtr& record : files.mainSave.saveDatas) {
      if (record->GetLocation().GetObjectId() != Object("hook").GetObjectId()) continue;
      for (const PropertySaveDataPtr& property : dynamic_cast<CustomInteractableSaveData&>(*record).propertyStates) {
        if (auto* holder = dynamic_cast<SnapperHolder::SaveData*>(property.get())) {
          holder->snapperSnappers.insert(holder->snapperSnappers.begin(), first.GetObjectId());
        }
      }
    }
    return files;
  }

  /// The bottom one first.
  std::vector<ObjectInit*> PileOfPlates(int count) {
    // The pile starts near the floor at x = 0, away from the hook, and each further plate goes on
    // the one before. The wait lets the placements finish.
    std::vector<ObjectInit*> plates{&SpawnThing("plate", {0, -4, 0})};
    while (std::ssize(plates) < count) plates.push_back(&SnapOnto(*plates.back(), "plate"));
    Wait(0.1f);
    return plates;
  }
};

// One thing has one carrier. Whatever takes a thing that is carried, as a landing after a fall does, or an action that
// calls a thing into a holder from wherever it is, takes it from the first, and a load finds it in one place only.
TEST_F(SnappingTest, WhatTakesACarriedThingTakesItFromWhatHadIt) {
  LoadHook();
  // This reference lasts until the restart below, after which the floor is fetched anew.
  ISurface& floor = PropertyOf<ISurface>("floor");
  const auto isOnFloor = [&](ObjectInit& object) { return floor.currentlySnapped().value().contains(object); };
  ObjectInit& cup = SnapOnto(Object("hook"), "cup");
  auto& snapper = Deref(cup.GetProperty<ICustomSnapper>());
  // False means either that no plan exists for the pair or that the plan was not carried out.
  const auto handTo = [&](ObjectInit& carrier) {
    const Option<SnapPlan> plan = SnapPlan::For(Deref(carrier.GetProperty<ICustomSnapperHolder>()), snapper);
    return plan && TrySnappingSnapperToHolder(plan->data, true) == OnReleaseResult::Handled;
  };

  floor.SnapSomethingToIt(cup, true);
  EXPECT_THAT(hook().GetMembers(), IsEmpty()) << "a landing left it on the hook";
  EXPECT_EQ(Carrying::CarrierOf(cup), &Object("floor"));

  ObjectInit& plate = SpawnThing("plate", {-3, -4, 0});
  Wait(0.1f);
  ASSERT_TRUE(handTo(plate));
  // The cup goes from the floor to the plate and then to the hook, and each earlier carrier must
  // have forgotten it.
  EXPECT_FALSE(isOnFloor(cup));
  ASSERT_TRUE(handTo(Object("hook")));
  EXPECT_THAT(Deref(plate.GetProperty<ICustomSnapperHolder>()).GetMembers(), IsEmpty());
  EXPECT_THAT(hook().GetMembers(), ElementsAre(&cup));

  // Put on the floor once more, so that a trace of the cup left in the hook's save would show
  // after the restart as an error, a member of the hook or a second cup.
  floor.SnapSomethingToIt(cup, true);
  Wait(0.1f);
  Restart();
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_THAT(hook().GetMembers(), IsEmpty());
  ASSERT_THAT(Things("cup"), testing::SizeIs(1));
  EXPECT_TRUE(PropertyOf<ISurface>("floor").currentlySnapped().value().contains(*Things("cup").front()));
}

TEST_F(SnappingTest, AFullHolderTakesTheNewThingAndDropsTheOld) {
  LoadHook(R"(, "_snapSound": {"_sound": "sounds/snap.wav"})");
  ObjectInit& old = SnapOnto(Object("hook"), "cup");
  ObjectInit& cup = SpawnThing("cup", {-3, 0, 0});
  Carry(cup, {3.6f, -3.5f});
  // Drops what the set-up reported, so the checks below see the events of this lift alone.
  analytics.events.clear();
  Lift();
  EXPECT_THAT(hook().GetMembers(), ElementsAre(&cup));
  // The hook has its new member at once, but the report follows with the next step.
  EXPECT_THAT(analytics.events, IsEmpty());
  Step();
  EXPECT_THAT(analytics.events, ElementsAre("snap [snapper -> cup] [holder -> hook]"));

  Wait(0.1f);
  // The cup was let go 0.6 to the right of the hook. With about 0.3 left after 0.1 seconds it is
  // halfway, and soon after it stands in its place.
  EXPECT_NEAR(cup.localPosition().x, 0.3f, 0.1f);
  Wait(0.12f);
  EXPECT_EQ(Vector2(cup.localPosition()), Vector2(0));
  EXPECT_EQ(old.IsSnappedToSurface(), &PropertyOf<Surface>("floor"));
  EXPECT_THAT(audio.played, ElementsAre("sounds/snap.wav"));
  EXPECT_THAT(tutorial.events, Contains("snap cup hook"));
}

// What a full holder pushes out comes down where it leaves the newcomer's place in sight, as a doll put to bed does
// not vanish behind the one who had the bed before her; and it stays there.
TEST_F(SnappingTest, WhatAHolderPushesOutLeavesTheNewcomersPlaceInSight) {
  LoadHook();
  ObjectInit& old = SnapOnto(Object("hook"), "cup");
  Wait(0.3f);
  ObjectInit& cup = SpawnThing("cup", {-3, 0, 0});
  Carry(cup, {3.2f, -3.5f});
  Lift();
  Wait(1);
  ASSERT_THAT(hook().GetMembers(), ElementsAre(&cup));
  ASSERT_TRUE(old.IsSnappedToSurface());
  // Both are a unit wide: side by side, neither is over the other.
  EXPECT_GE(std::abs(old.position().x - Object("hook").position().x), 1) << ToText(old.position());
  // Kept as a plain number, because the restart does away with the object it came from.
  const float x = old.position().x;
  Restart();
  const auto cups = Things("cup");
  // After the load there are two cups, one on the hook and one beside it, and either may come
  // first in the list.
  EXPECT_TRUE(
      std::ranges::any_of(cups, [x](const ObjectInit* each) { return std::abs(each->position().x - x) < 0.01f; }));
}

// A holder that shrinks what it takes to fit, as a basket, shrinks it only while it is in: what it pushes out comes
// down as big as a load makes it, or it would grow at the next start over what was found in sight beside it.
TEST_F(SnappingTest, WhatAHolderShrankToFitIsItsOwnSizeOnceItIsPushedOut) {
  // The space inside is 0.5 by 0.5, so a cup one unit wide is shrunk to half its size.
  Load(Room({{"hook", Thing(R"({"SnapperHolder": {"_snapTypes": ["A"], "_snapAnimation": {
                              "type": "MoveToFitColliderAnimation", "_fitCollider": "Room",
                              "_maybeScaleDownToFitIn": "ScaleBoth"}}})",
                            R"({"position": [3, -4], "children": {"Room": {"layer": 7,
                                "components": {"BoxCollider": {"size": [0.5, 0.5], "offset": [0, 0.5]}}}}})")}}));
  ObjectInit& old = SnapOnto(Object("hook"), "cup", false);
  Wait(0.3f);
  ASSERT_EQ(Vector2(old.transform().localScale()), Vector2(0.5f));
  ObjectInit& cup = SpawnThing("cup", {-3, 0, 0});
  Carry(cup, {3.2f, -3.5f});
  Lift();
  Wait(1);
  ASSERT_THAT(hook().GetMembers(), ElementsAre(&cup));
  ASSERT_TRUE(old.IsSnappedToSurface());
  EXPECT_EQ(Vector2(old.transform().localScale()), Vector2(1));
}

TEST_F(SnappingTest, TwoFingersCannotOverfillARefusingHolder) {
  LoadHook(R"(, "_onSnapperLimitReachedAction": "PreventSnapping")");
  ObjectInit& first = SpawnThing("cup", {-3, 0, 0});
  ObjectInit& second = SpawnThing("cup", {0, 0, 0});
  // Both cups are brought over the hook while it is still empty, so an answer found during the
  // carrying is not enough. The second lift has to notice that the first has filled it.
  Carry(first, {2.5f, -3.5f}, 0);
  Carry(second, {3.5f, -3.5f}, 1);
  Lift(0);
  Lift(1);
  EXPECT_THAT(hook().GetMembers(), ElementsAre(&first));
  EXPECT_TRUE(second.IsSnappedToSurface());
}

// A plate whose carrier went without letting it go, as a scene's entity can, heads a pile of its own.
TEST_F(SnappingTest, APlateWhoseCarrierIsGoneHeadsItsOwnPile) {
  LoadHook();
  const auto plates = PileOfPlates(3);
  // Taken out of its parent first, or it would be destroyed along with the plate below.
  plates[2]->transform().SetParent(nullptr);
  // Destroys the bare entity rather than going through Spawning::Destroy, so the plate above still
  // believes that it is snapped. The assertion below makes sure of that before the root is asked
  // for.
  plates[1]->entity().Destroy();
  Step();
  auto& top = *plates[2]->GetProperty<SnapperHolder>();
  ASSERT_TRUE(top.GetInit().GetProperty<ICustomSnapper>()->IsSnapped());
  EXPECT_EQ(&top.FindRootIObjectGroup(), &top);
}

TEST_F(SnappingTest, AHolderSaysWhyItRefuses) {
  // The cup is a unit wide, which is more than this extent allows.
  LoadHook(R"(, "_sizeRestriction": {"horizontalExtent": 0.4})");
  EXPECT_EQ(hook().CanSnapSomethingOnIt(SpawnThing("cup")), Answer::SizeRestriction);
  // With a limit of 0 there is no old member that could make room, so the usual exchange is
  // impossible.
  LoadHook(R"(, "_simultaneouslySnapped": 0)");
  EXPECT_EQ(hook().CanSnapSomethingOnIt(SpawnThing("cup")), Answer::LimitReachedAndCantSnap);

  const auto plates = PileOfPlates(3);
  auto& top = *plates[2]->GetProperty<SnapperHolder>();
  // The bottom plate already carries the top one, so taking it would close a circle.
  EXPECT_EQ(top.CanSnapSomethingOnIt(*plates[0]), Answer::AlreadySnappedToRelatives);
  EXPECT_EQ(&top.FindRootIObjectGroup(), plates[0]->GetObjectGroup());

  AddThing("tray", DraggableWith(R"("Surface": {})"), TopAt({0, 0}));
  ObjectInit& tray = SpawnThing("tray");
  // Now the pile stands on the tray. The top plate must refuse the tray as well, which shows that
  // the search for relatives also follows surfaces.
  PropertyOf<Surface>("tray").SnapSomethingToIt(*plates[0], true);
  EXPECT_EQ(top.CanSnapSomethingOnIt(tray), Answer::AlreadySnappedToRelatives);
}

TEST_F(SnappingTest, OnlyTheNamedPartOfAHolderTakesThings) {
  // The tip lies 4 above the hook, so at (3, 0) in the world. The drop at (3.5, -3.5) meets the
  // hook itself and must fail; the one at (3, 0) meets the tip.
  Load(Room({{"hook", Thing(R"({"SnapperHolder": {"_snapTypes": ["A"], "_specificTriggerForwarder": "Tip"}})",
                            R"({"position": [3, -4], "children": {"Tip": {"position": [0, 4],
                                "components": {"BoxCollider": {}, "TriggerForwarder": {}}}}})")}}));
  ObjectInit& cup = SpawnThing("cup");
  Drop(cup, {3.5f, -3.5f});
  EXPECT_THAT(hook().GetMembers(), IsEmpty());
  // Moved well away, so the second drop does not start where the first one ended.
  cup.transform().SetPosition({-3, -4, 0});
  Drop(cup, {3, 0});
  EXPECT_THAT(hook().GetMembers(), ElementsAre(&cup));
}

TEST_F(SnappingTest, ThePlacementIsCalledOffByAnUnsnapOrTheObjectsEnd) {
  LoadHook(R"(, "_simultaneouslySnapped": 2, "_onSnapActions": [{"type": "Note", "text": "in"}],
                "_onUnsnapActions": [{"type": "Note", "text": "out"}])");
  SnapOnto(Object("hook"), "cup", false).LeaveCarrier(false);
  Spawning::Destroy(SnapOnto(Object("hook"), "cup", false));
  Wait(0.1f);
  // Each placement ends before it is complete, once by leaving and once by destruction. The unsnap
  // actions run both times, while the snap actions and the report, which belong to a finished
  // placement, never come.
  EXPECT_THAT(notes(), ElementsAre("out", "out"));
  EXPECT_THAT(analytics.events, IsEmpty());
  EXPECT_THAT(hook().GetMembers(), IsEmpty());
}

// A holder out of view, culled or on a storey that the camera has left, still gives what it takes its depth.
TEST_F(SnappingTest, WhatAHolderOutOfViewTakesIsAtTheDepthThatALoadGivesIt) {
  LoadHook();
  Object("hook").entity().SetActive(false);
  SnapOnto(Object("hook"), "cup");
  Wait(0.1f);
  Object("hook").entity().SetActive(true);
  // Read after the hook is active again and before the restart, so the two depths are compared
  // under like conditions.
  const float depth = Object("cup").position().z;

  Restart();
  EXPECT_EQ(Object("cup").position().z, depth);
}

TEST_F(SnappingTest, ARestoredSnapRunsItsActionsAtOnceAndSilently) {
  // The bell's lower edge is 0.5 below its origin, so standing on it puts the origin at a local y
  // of 0.5.
  AddThing("bell", DraggableWith(R"("Snapper": {"_snapTypes": [{"_snapType": "A", "_snapOffset": "BottomOffset",
                                      "_onSnapActions": [{"type": "Note", "text": "bell"}]}]})"),
           DescriptionPatch(R"({"_sortingData": {"_bottomOffset": [0, -0.5]}})"));
  LoadHook(R"(, "_snapSound": {"_sound": "sounds/snap.wav"}, "_onSnapActions": [{"type": "Note", "text": "hook"}])");
  SnapOnto(Object("hook"), "bell");
  Step();
  // The live snap has already left its notes; clearing them leaves those of the restored snap to
  // be counted.
  notes().clear();

  Restart();
  Step();
  EXPECT_THAT(LoadOf(Object("hook")), ElementsAre("bell"));
  EXPECT_EQ(Vector2(Object("bell").localPosition()), Vector2(0, 0.5f));
  // The action of the thing runs before that of the holder. The mark after each text tells an
  // immediate run from a played one, such as the plain "out" in an earlier test.
  EXPECT_THAT(notes(), ElementsAre("bell!", "hook!"));
  EXPECT_THAT(audio.played, IsEmpty());
  EXPECT_THAT(hook().conditionSnappedObjects().value().snapTypes, ElementsAre(Marker<SnapType>::Named("A")));
  EXPECT_THAT(WriteRecord(hook().CreateSaveData()), StartsWith(R"({"t":3,"snp":"[{\"t\":0)"));
}

TEST_F(SnappingTest, ABadSaveGivesNoSecondHolderAndNoCircle) {
  AddThing("key", R"({"Snapper": {"_snapTypes": ["B"]}})");
  LoadHook();
  const auto plates = PileOfPlates(2);
  ObjectInit& cup = SpawnThing("cup");
  SnapperHolder::SaveData record;
  // Of these six ids only the first cup can be taken. The empty id, the plate below, the plate
  // itself, the key of the wrong type and the repeated cup make the five errors.
  record.snapperSnappers = {None,
                            plates[0]->GetObjectId(),
                            plates[1]->GetObjectId(),
                            SpawnThing("key").GetObjectId(),
                            cup.GetObjectId(),
                            cup.GetObjectId()};
  plates[1]->GetProperty<SnapperHolder>()->SetStateFromSave(record, {commonArgs(), [](auto&) { return nullptr; }});
  EXPECT_EQ(log.TakeErrors().size(), 5u);
  EXPECT_THAT(plates[0]->GetThisAndAllSnappedObjects(), ElementsAre(plates[0], plates[1], &cup));
}

TEST_F(SnappingTest, WhatAFullHolderLetsGoOfInASaveGoesIntoTheTray) {
  LoadHook();
  ObjectInit& kept = SnapOnto(Object("hook"), "cup");
  ObjectInit& other = SpawnThing("cup", {-3, -4, 0});
  Wait(1);
  const SaveFiles files = SaveWithFirstOnTheHook(other);
  // The ids are copied out, because unloading destroys the objects that they belong to.
  const ObjectId keptId = kept.GetObjectId();
  const ObjectId otherId = other.GetObjectId();
  Unload();
  LoadHook("", files);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("had to leave it")));
  EXPECT_THAT(hook().GetMembers(), ElementsAre(resolver().TryGetObjectById(keptId)));
  // The other cup stands first in the edited list, so it takes the hook's one place and is then
  // pushed out by the cup that was there when the game was saved.
  EXPECT_THAT(tray.items, ElementsAre(resolver().TryGetObjectById(otherId)));
}

TEST_F(SnappingTest, FurnitureThatAFullHolderLetsGoOfInASaveStaysInTheHouse) {
  // The peg belongs to the room itself and has nothing but a snapper, unlike the spawned cups of
  // the test before.
  const SceneObjects room =
      Room({{"hook", Thing(R"({"SnapperHolder": {"_snapTypes": ["A"]}})", R"({"position": [3, -4]})")},
            {"peg", Thing(R"({"Snapper": {"_snapTypes": ["A"]}})", R"({"position": [-3, -4]})")}});
  Load(room);
  const ObjectId keptId = SnapOnto(Object("hook"), "cup").GetObjectId();
  Wait(1);
  const SaveFiles files = SaveWithFirstOnTheHook(Object("peg"));
  Unload();
  Load(room, files);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::AllOf(testing::HasSubstr("had to leave it"),
                                                           testing::HasSubstr("It stays in the house"))));
  EXPECT_THAT(hook().GetMembers(), ElementsAre(resolver().TryGetObjectById(keptId)));
  EXPECT_THAT(tray.items, IsEmpty());
  // The peg has no special location, so it was not put away anywhere outside the room.
  EXPECT_FALSE(Object("peg").maybeSpecialLocationRx().value());
}

TEST_F(SnappingTest, ATrayThatWasSnappedTakesDropsAgain) {
  AddThing("tray", DraggableWith(R"("Surface": {}, "Snapper": {"_snapTypes": ["A"]})"), TopAt({0, 0}));
  LoadHook();
  ObjectInit& tray = SpawnThing("tray");
  auto& surface = PropertyOf<Surface>("tray");
  ObjectInit& cup = SpawnThing("cup");
  surface.SnapSomethingToIt(cup, true);

  ASSERT_TRUE(TrySnap(hook(), PropertyOf<Snapper>("tray"), true));
  // While the tray sits on a holder, what lies on it is moved to the contactless layer; leaving
  // the tray has to undo that.
  EXPECT_EQ(cup.entity().layer(), kContactlessLayer);
  cup.TrySurfaceUnsnap();
  EXPECT_EQ(cup.entity().layer(), 0);

  tray.LeaveCarrier(false);
  EXPECT_EQ(tray.entity().layer(), 0);
  // The surface's collider has a layer of its own. If it did not come back to this one, the tray
  // would no longer be found as a place to drop things.
  EXPECT_EQ(surface.cachedCollider().entity().layer(), kSurfaceLayer);
}

TEST_F(SnappingTest, TheChainEndFollowsTheSnaps) {
  LoadHook();
  ObjectInit& plate = SnapOnto(Object("hook"), "plate");
  ObjectInit& cup = SnapOnto(plate, "cup");
  // The value is fetched once and read again after each change, so it must follow the snaps by
  // itself.
  const auto end = PropertyOf<Snapper>("cup").maybeLastItemInASnapperOrObjectGroupChainInit();
  EXPECT_EQ(end.value(), &plate);
  plate.LeaveCarrier(false);
  // The plate was the end even while it sat on the hook, so taking it off changes nothing for the
  // cup. Only when the cup leaves the plate does it become its own end.
  EXPECT_EQ(end.value(), &plate);
  cup.LeaveCarrier(false);
  EXPECT_EQ(end.value(), &cup);
}

TEST_F(SnappingTest, APlateDroppedOnAPileGoesToItsTopIfThatTakesIt) {
  // The lid fits where plates fit, but takes type B alone, so no plate can go on it.
  AddThing("lid", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "SnapperHolder": {"_snapTypes": ["B"]})"));
  LoadHook(R"(, "_onSnapperLimitReachedAction": "PreventSnapping")");
  ObjectInit& first = SnapOnto(Object("hook"), "plate");
  ObjectInit& lid = SpawnThing("lid");
  // The hook is full and gives nothing up, yet the drop succeeds, because the lid goes on the
  // plate that the hook holds.
  Drop(lid, {3.5f, -3.8f});
  EXPECT_THAT(Object("hook").GetASingleStackOfSnapperHolderStackedObjects(), ElementsAre(&first, &lid));

  // Neither the lid on top nor the full hook takes this plate, so it ends on the floor.
  ObjectInit& refused = SpawnThing("plate");
  Drop(refused, {3.5f, -3.8f});
  EXPECT_TRUE(refused.IsSnappedToSurface());
}

TEST_F(SnappingTest, TheTopPlateLiftsAloneAndTheMiddleOneTakesThePile) {
  LoadHook();
  const auto plates = PileOfPlates(3);
  // Dragging the middle plate has to drag the bottom one, and with it the whole pile in unchanged
  // order.
  Carry(*plates[1], {-4, -1});
  EXPECT_TRUE(plates[0]->GetProperty<IDraggable>()->IsDragged());
  EXPECT_EQ(plates[0]->GetThisAndAllSnappedObjects(), plates);
  Lift();
  Wait(1.5f);

  // The wait above lets the pile come to rest first. The top plate then goes alone, and the one
  // below it becomes the new top that a finger can take.
  Drop(*plates[2], {6, 0});
  EXPECT_THAT(plates[0]->GetThisAndAllSnappedObjects(), ElementsAre(plates[0], plates[1]));
  EXPECT_TRUE(plates[1]->GetProperty<IDraggable>()->IsInteractable());
}

TEST_F(SnappingTest, ATallPileSwaysInTheHandAndStandsUprightAfterwards) {
  LoadHook();
  const auto plates = PileOfPlates(5);
  // The remainder brings the angle into the range from -180 to 180, so a lean of 359 degrees
  // counts as 1.
  const auto lean = [&plates] { return std::abs(std::remainder(plates.back()->transform().angle(), 360.f)); };
  Carry(*plates[0], {0, -3});
  // Ten small moves of 0.3 to the left take the pile to x = -3 with enough speed to make it sway.
  for (int frame = 1; frame <= 10; ++frame) MoveTo({-0.3f * frame, -3.5f});
  // The top must lean more than a degree beyond the bottom plate, so a pile that tilts stiffly as
  // one would not pass.
  EXPECT_GT(lean(), std::abs(std::remainder(plates[0]->transform().angle(), 360.f)) + 1);
  HoldAt({-3, -3.5f});
  Lift();
  Wait(3);
  EXPECT_LT(lean(), 0.1f);
}

TEST_F(SnappingTest, ADestroyedPlateLeavesItsHolderAndSetsFreeWhatMustStay) {
  // The ring must not be destroyed, though everything below it in the pile goes.
  AddThing("ring", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"),
           DescriptionPatch(R"({"_canBeDestroyed": false})"));
  LoadHook();
  ObjectInit& plate = SnapOnto(Object("hook"), "plate");
  SnapOnto(SnapOnto(plate, "plate"), "ring");
  // The hook holds this plate, which carries a second one with the ring on top. Both plates go,
  // the ring drops to the floor, and the restart shows that the save agrees.
  Spawning::Destroy(plate);
  Wait(1);
  Restart();
  EXPECT_THAT(Things("plate"), IsEmpty());
  EXPECT_THAT(hook().GetMembers(), IsEmpty());
  EXPECT_THAT(LoadOf(Object("floor")), Contains("ring"));
}

TEST_F(SnappingTest, TheWalkUpAPileGivesUpAtAHundred) {
  LoadHook();
  // Above the bottom plate lie 101 others, one more than the walk will follow, so it returns 100
  // and logs a single error.
  const auto plates = PileOfPlates(102);
  EXPECT_EQ(plates[0]->GetASingleStackOfSnapperHolderStackedObjects().size(), 100u);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Max iterations reached")));
}

}  // namespace
}  // namespace Vozira
