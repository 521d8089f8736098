#include "game/world/object_culling_manager.h"

#include "support/game_test.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

/// The view is 16 wide, so the camera's segments reach 12 to each side.
class CullingTest : public GameTest {
 protected:
  CullingTest() { AddThing("cup"); }

  InteractableObjectInitParameters InitParameters() override {
    const InteractableObjectInitParameters fakes = GameTest::InitParameters();
    culler = &KeepForScene(std::make_unique<ObjectCullingManager>(
        ASync::onLateUpdate(), camera.position, camera.viewSize, managers().tracker(), isLoadingSave, pickedUp));
    return {contacts, audio, fakes.particlesPool, isLoadingSave, *culler, camera};
  }

  void LookAt(float x) { camera.position.Set({x, 0, -10}); }
  static bool IsOn(const ObjectInit& object) { return object.entity().activeSelf(); }

  RxRef<SharedSet<Handle<ObjectInit>>> pickedUp{SharedSet<Handle<ObjectInit>>()};
  ObjectCullingManager* culler = nullptr;
};

TEST_F(CullingTest, SwitchesFarObjectsOffAFrameAfterTheLoad) {
  LookAt(5);
  Load({{"item", Thing("{}", R"({"position": [20, 0]})")}});
  EXPECT_TRUE(IsOn(Object("item")));
  Step(2);
  EXPECT_FALSE(IsOn(Object("item")));
  EXPECT_THAT(culler->CollectVisibleObjects(), testing::IsEmpty());
  LookAt(5.1f);
  EXPECT_TRUE(IsOn(Object("item")));
  EXPECT_THAT(culler->CollectVisibleObjects(), testing::ElementsAre(&Object("item")));
}

TEST_F(CullingTest, AThingSpawnedOutOfViewStartsOffAndComesOnWithTheCamera) {
  Load();
  Step(2);
  const ObjectInit& far = SpawnThing("cup", {40, 0, 0});
  const ObjectInit& near = SpawnThing("cup", {2, 0, 0});
  EXPECT_FALSE(IsOn(far));
  EXPECT_TRUE(IsOn(near));
  LookAt(40);
  EXPECT_TRUE(IsOn(far));
  EXPECT_FALSE(IsOn(near));
}

TEST_F(CullingTest, TheLeftEndOfARunIsCutTowardsZero) {
  Load({{"cup", Thing("{}", R"({"position": [-15, 0]})")}});
  Step(2);
  const ObjectInit& cup = Object("cup");
  LookAt(-0.9f);
  EXPECT_FALSE(IsOn(cup));
  LookAt(-1);
  EXPECT_TRUE(IsOn(cup));
}

// While a landing is judged, what culling keeps off round it is on, and then off again; what lies further, and what
// was off of its own, stay off.
TEST_F(CullingTest, SwitchesOnWhatIsCulledBetweenTwoPlacesWhileWorkRuns) {
  LookAt(0);
  Load({{"near", Thing("{}", R"({"position": [30, 0]})")},
        {"far", Thing("{}", R"({"position": [60, 0]})")},
        {"own", Thing("{}", R"({"position": [31, 0]})")}});
  Object("own").entity().SetActive(false);
  Step(2);
  ASSERT_FALSE(IsOn(Object("near")));
  std::vector<bool> during;
  culler->WithNothingCulledBetween(28, 32, [&] {
    for (const char* name : {"near", "far", "own"}) during.push_back(IsOn(Object(name)));
  });
  EXPECT_THAT(during, testing::ElementsAre(true, false, false));
  for (const char* name : {"near", "far", "own"}) EXPECT_FALSE(IsOn(Object(name))) << name;
  LookAt(30);
  EXPECT_TRUE(IsOn(Object("near")));
  EXPECT_FALSE(IsOn(Object("own")));
}

// A thing moved far from where culling switched it off, as a doll put down elsewhere, is known there again at once: it
// comes on with what is switched on round its new place, and a thing that culling does not know is left alone.
TEST_F(CullingTest, PlacesAMovedThingAgainAtOnce) {
  LookAt(0);
  Load({{"moved", Thing("{}", R"({"position": [60, 0]})")}});
  Step(2);
  ObjectInit& moved = Object("moved");
  ObjectInit& unknown = SpawnThing("cup");
  culler->UnregisterObject(unknown, CullingRemoveReason::Unregister);
  unknown.entity().SetActive(false);
  moved.transform().SetPosition({30, 0, 0});
  bool isOnWhileLanding = false;
  culler->WithNothingCulledBetween(28, 32, [&] { isOnWhileLanding = IsOn(moved); });
  EXPECT_FALSE(isOnWhileLanding);
  culler->PlaceAgain(moved);
  culler->PlaceAgain(unknown);
  culler->WithNothingCulledBetween(28, 32, [&] { isOnWhileLanding = IsOn(moved); });
  EXPECT_TRUE(isOnWhileLanding);
  EXPECT_FALSE(IsOn(moved));
  moved.transform().SetPosition({2, 0, 0});
  culler->PlaceAgain(moved);
  EXPECT_TRUE(IsOn(moved));
  EXPECT_FALSE(IsOn(unknown));
  EXPECT_TRUE(culler->ObjectIsVisible(unknown));
}

// What a holder or a hand takes in from out of view is on where it goes as well as where it is, from the first frame
// and until it comes near; one that stops short of the holder's own place is known again by where it is.
TEST_F(CullingTest, AThingOnItsWayIsOnWhereItGoesUntilItArrives) {
  LookAt(0);
  Load({{"near", Thing("{}", R"({"position": [40, 0]})")}, {"short", Thing("{}", R"({"position": [60, 0]})")}});
  Step(2);
  ObjectInit& near = Object("near");
  ObjectInit& stopsShort = Object("short");
  ASSERT_FALSE(IsOn(near));
  culler->PlaceToward(near, 0);
  culler->PlaceToward(stopsShort, 0);
  EXPECT_TRUE(IsOn(near));
  EXPECT_TRUE(IsOn(stopsShort));
  near.transform().SetPosition({0.5f, 0, 0});
  stopsShort.transform().SetPosition({30, 0, 0});
  culler->PlaceAgain(near);
  culler->PlaceAgain(stopsShort);
  LookAt(60);
  EXPECT_FALSE(IsOn(near));
  LookAt(0);
  EXPECT_TRUE(IsOn(stopsShort));
  Step(300);
  culler->PlaceAgain(stopsShort);
  EXPECT_FALSE(IsOn(stopsShort));
  EXPECT_TRUE(IsOn(near));
}

TEST_F(CullingTest, GivesAnObjectItsOwnStateBack) {
  Load();
  ObjectInit& shown = SpawnThing("cup");
  ObjectInit& hidden = SpawnThing("cup");
  hidden.entity().SetActive(false);
  LookAt(50);
  LookAt(0);
  EXPECT_TRUE(IsOn(shown));
  EXPECT_FALSE(IsOn(hidden));
  LookAt(50);
  culler->UnregisterObject(shown, CullingRemoveReason::Unregister);
  culler->UnregisterObject(hidden, CullingRemoveReason::Unregister);
  EXPECT_TRUE(IsOn(shown));
  EXPECT_FALSE(IsOn(hidden));
  EXPECT_TRUE(culler->ObjectIsVisible(hidden));

  culler->RegisterObject(hidden);
  hidden.entity().SetActive(true);
  LookAt(0);
  EXPECT_TRUE(IsOn(hidden));
}

TEST_F(CullingTest, ASpeakerPlaysOnOutOfView) {
  AddThing("speaker", R"({"MusicSpeaker": {"_states": [], "_draggable": {"draggingTransform": ".", "fallSettings": {},
    "_offsetSettings": {}}}})");
  Load();
  ObjectInit& speaker = SpawnThing("speaker");
  ObjectInit& cup = SpawnThing("cup");
  LookAt(50);
  EXPECT_TRUE(IsOn(speaker));
  EXPECT_FALSE(IsOn(cup));
}

TEST_F(CullingTest, FollowsADraggedObjectAtOnceAndOthersInTurn) {
  Load();
  ObjectInit& dragged = SpawnThing("cup");
  ObjectInit& rolling = SpawnThing("cup");
  pickedUp.Set({dragged});
  for (int x = 1; x <= 40; ++x) {
    dragged.transform().SetPosition({x, 0, 0});
    LookAt(static_cast<float>(x));
    Step();
    ASSERT_TRUE(IsOn(dragged)) << x;
  }
  EXPECT_FALSE(IsOn(rolling));
  rolling.transform().SetPosition({40, 0, 0});
  Step(64);
  EXPECT_TRUE(IsOn(rolling));
}

TEST_F(CullingTest, ADraggedGroupThatFailsStopsTheCullingOfNothingElse) {
  types().Add<ISerializedInteractable, TangledGroup>();
  AddThing("knot", R"({"TangledGroup": {}})");
  LookAt(5);
  Load({{"item", Thing("{}", R"({"position": [20, 0]})")}});
  TangledGroup& knot = Deref(SpawnThing("knot").GetProperty<TangledGroup>());
  knot.isTangled = true;
  pickedUp.Set({knot.GetInit()});
  Step(2);
  EXPECT_FALSE(IsOn(Object("item")));
  Object("item").transform().SetPosition({5, 0, 0});
  Step(64);
  EXPECT_TRUE(IsOn(Object("item")));
  knot.isTangled = false;
  EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("tangled")));
}

TEST_F(CullingTest, CopesWithObjectsThatAreGoneOrAbsurdlyFarAway) {
  Load();
  SpawnThing("cup").entity().DestroyNow();
  EXPECT_FALSE(culler->ObjectIsVisible(SpawnThing("cup", {3e38f, 0, 0})));
  Step(30);
  LookAt(50);
  EXPECT_THAT(culler->CollectVisibleObjects(), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
