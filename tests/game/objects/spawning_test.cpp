/*
 * Builds stacks of trays and statues on a floor and checks what destroying, spawning and failing
 * to spawn leave behind. Stacks are made by snapping straight to the small surface defined here,
 * which keeps its own list of members, so a test can see whether a destroyed thing also left that
 * list. Destruction may finish in a later frame, hence the steps and waits before some of the
 * checks.
 */
#include "core/lists.h"
#include "engine/physics/collider.h"
#include "game/objects/capabilities/snapper.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// A surface that takes anything, and does no more than keep the two sides of that in step.
class Top final : public ISerializedInteractable, public ISurface {
 public:
  Transform& snapParent() const override { return GetInit().transform(); }
  Collider& cachedCollider() const override { return GetInit().entity().RequireComponent<Collider>(); }
  SharedSet<Marker<SurfaceType>> getSurfaceTypes() const override { return {}; }
  IRxVal<ObjectList> currentlySnapped() const override { return RxVal::A(ObjectList(_objects)); }
  SortingType sortingType() const override { return SortingType::YPosition; }
  // Goes through `Living`, unlike `currentlySnapped`, which wraps the list as it is.
  std::vector<ObjectInit*> GetMembers() const override { return Living(_objects); }
  bool CanSnap(const ObjectInit&, const SortingData&) const override { return true; }

  void SnapSomethingToIt(ObjectInit& object, bool) override {
    // Three links are made: the object is told of its surface, its transform goes under this one,
    // and it joins the list. They have to be undone together, or an object that has left would
    // still count as a member.
    object.SnapToSurface_FromSurfaceOnly(*this);
    object.transform().SetParent(&snapParent());
    _objects.emplace_back(object);
  }

  // Undoes the parent and the list entry, and leaves the object's own link alone.
  void UnSnapSomethingFromIt_FromInteractableObjectOnly(ObjectInit& object) override {
    object.transform().SetParent(nullptr);
    TryRemove(_objects, object);
  }

  void CompleteFalls() override {}
  bool IsActive() const override { return true; }
  void Hide() override {}
  void Show() override {}
  void Sort(bool) override {}
  float Depth(int) const override { return 0; }

 private:
  std::vector<Handle<ObjectInit>> _objects;
};

/// Trays, which can be destroyed, and statues, which cannot. Either can lie on either, or on the floor.
class SpawningTest : public GameTest {
 protected:
  SpawningTest() {
    types().Add<ISerializedInteractable, Top>();
    const std::string properties = R"({"Top": {},
      "Draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}}})";
    AddThing("tray", properties);
    AddThing("statue", properties, DescriptionPatch(R"({"_canBeDestroyed": false})"));
    Load({{"floor", Thing(R"({"Top": {}})")}});
  }

  ObjectInit& SpawnOn(ObjectInit& carrier, std::string_view name) {
    ObjectInit& object = SpawnThing(name);
    carrier.GetProperty<ISurface>()->SnapSomethingToIt(object, true);
    return object;
  }

  std::vector<ObjectInit*> OnTheFloor() const { return PropertyOf<ISurface>("floor").GetMembers(); }
};

TEST_F(SpawningTest, WhatCanBeDestroyedGoesAlongAndTheRestLandsWithItsLoad) {
  ObjectInit& bottom = SpawnOn(Object("floor"), "tray");
  ObjectInit& middle = SpawnOn(bottom, "tray");
  ObjectInit& statue = SpawnOn(middle, "statue");
  ObjectInit& top = SpawnOn(statue, "tray");
  std::vector<ObjectInit*> announced;
  Spawning::preObjectDestroy().Subscribe(managers().tracker(),
                                         [&](const Handle<ObjectInit>& object) { announced.push_back(object.get()); });
  // Lands what the destruction lets go of. The statue is put on the floor here, and the tray on
  // top of it comes along without a drop of its own.
  sortingEvents.onEndInteraction.Subscribe(
      [this](const EndInteractionData& drop) { PropertyOf<ISurface>("floor").SnapSomethingToIt(*drop.init, true); });

  EXPECT_TRUE(Spawning::Destroy(bottom));
  // What lies above is announced before what carries it. The statue ends the chain, so the top
  // tray is not announced although it stood in the same pile.
  EXPECT_THAT(announced, ElementsAre(&middle, &bottom));
  EXPECT_THAT(Things("tray"), ElementsAre(&top));
  Step();

  EXPECT_THAT(OnTheFloor(), ElementsAre(&statue));
  EXPECT_EQ(&top.IsSnappedToSurface()->GetInit(), &statue);
}

TEST_F(SpawningTest, AnObjectThatRefusesGoesOnlyByForceAndShrinksFirst) {
  const Handle<ObjectInit> statue = SpawnOn(Object("floor"), "statue");
  EXPECT_FALSE(Spawning::Destroy(*statue));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Trying to destroy object that can not be destroyed.")));
  EXPECT_THAT(OnTheFloor(), SizeIs(1));

  Spawning::Destroy(*statue, {.forceDestroy = true, .duration = 0.25f});
  // After 0.2 of 0.25 seconds the statue is still registered and already below half its size. By
  // 0.3 seconds it is gone.
  Wait(0.2f);
  EXPECT_TRUE(resolver().Contains(*statue));
  EXPECT_LT(statue->transform().localScale().x, 0.5f);
  // The one entry left is the floor.
  EXPECT_THAT(resolver().CreateSaveFiles().all(), SizeIs(1)) << "a save made now must not bring it back";
  Wait(0.1f);

  EXPECT_FALSE(statue);
  EXPECT_THAT(resolver().CreateSaveFiles().all(), SizeIs(1));
}

TEST_F(SpawningTest, AThingSetDownWhileItIsAnnouncedLeavesThatSurfaceAsItGoes) {
  ObjectInit& tray = SpawnOn(Object("floor"), "tray");
  // As a chamber does with what floated in it.
  Spawning::preObjectDestroy().Subscribe(managers().tracker(), [&](const Handle<ObjectInit>& object) {
    // The tray goes back on the floor in the middle of its own destruction, so it has to leave its
    // surface after the announcement, or a dead member would stay in the list.
    if (object) PropertyOf<ISurface>("floor").SnapSomethingToIt(*object, true);
  });

  EXPECT_TRUE(Spawning::Destroy(tray));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_THAT(OnTheFloor(), IsEmpty());
}

TEST_F(SpawningTest, AThingWhoseEntityIsDestroyedLeavesItsSurface) {
  SpawnOn(Object("floor"), "tray").entity().Destroy();
  Step();

  // Reads the unfiltered list, so a dead entry would be seen and not skipped.
  EXPECT_THAT(PropertyOf<ISurface>("floor").currentlySnapped().value(), IsEmpty());
}

TEST_F(SpawningTest, AnAddressThatIsNoObjectsLeavesNothingActiveBehind) {
  // A file that exists but describes no object, as against `missing`, which has no file.
  AddFile("things/picture.json", "{}");
  AddThing("fixture", "{}", R"({"components": {"InteractableObjectHolder": {"_sceneObjectId": "fixture"}}})");
  const std::size_t rootCount = scene().roots().size();
  const auto errorsOf = [this](std::string_view name) {
    EXPECT_EQ(Spawning::Spawn({0, 0, 0}, AddressOf(name), resolver()), nullptr);
    return log.TakeErrors();
  };
  const auto onlyTemplates = StartsWith("Spawnable objects can not be scene objects, only templates.");

  EXPECT_THAT(errorsOf("missing"), ElementsAre(StartsWith("Exception when loading asset: "), onlyTemplates));
  EXPECT_THAT(errorsOf("picture"), ElementsAre(StartsWith("Failed loading asset from address: "), onlyTemplates));
  EXPECT_THAT(scene().roots(), SizeIs(rootCount));
  // This template does get as far as an entity, so the root count is no longer compared. The
  // newest root must be inactive instead.
  EXPECT_THAT(errorsOf("fixture"), ElementsAre(StartsWith("Scene objects can not be added.")));
  EXPECT_FALSE(scene().roots().back()->activeSelf());
}

TEST_F(SpawningTest, AReferenceThatPromisesAPropertyGivesItOrSaysThatItIsMissing) {
  EXPECT_NE(PropertyForwarderBundleAssetRef<ISurface>("things/tray.json").Spawn({0, 0, 0}, resolver()), nullptr);
  // The tray is spawned before its lack of the property is reported, and it stays in the scene,
  // hence the two trays below.
  EXPECT_EQ(SnapperForwarderBundleAssetRef("things/tray.json").Spawn({0, 0, 0}, resolver()), nullptr);

  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("does not have property of type ICustomSnapper")));
  EXPECT_THAT(Things("tray"), SizeIs(2));
}

}  // namespace
}  // namespace Vozira
