/*
 * Slices, drops and stacks food in a small room and checks the slices and stains that come of it,
 * their depth on the surface and what a restart brings back. Depth is read from z, where a greater
 * value lies further back. Several tests compare it before and after `Restart`, since an object
 * placed in play must lie just where a load would put it. The last two tests turn to
 * `FoodSettings`, whose collider sizes the developer console writes into the settings store and
 * the game reads from there.
 */
#include "game/food/food.h"
#include "engine/system/settings_store.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/surface.h"
#include "game/objects/capabilities/draggable.h"
#include "game/states/color_changer.h"
#include "services/contracts/dev_console.h"
#include "support/food_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The zone `A` must be the one that the bread lists under `_zoneTypes`. If the two differ, the
// knife passes over without a cut.
constexpr std::string_view kKnife = R"("ZoneEntering": {"_zoneData": [{"_zones": ["A"]}]})";

class FoodPropertyTest : public FoodTest {
 protected:
  FoodPropertyTest() {
    AddThing("bread", DraggableWith(std::string(kToast) + R"(, "InteractionZone": {"_zoneTypes": ["A"]})"));
    AddThing("knife", DraggableWith(kKnife));
  }

  Food& food(const ObjectInit& object) const { return Deref(object.GetProperty<Food>()); }
};

TEST_F(FoodPropertyTest, AKnifeDraggedOverBreadSlicesItOnceAndTheSliceIsSaved) {
  Load(Room({{"table", Table({0, -2})}}));
  ObjectInit& bread = SpawnThing("bread");
  PropertyOf<Surface>("table").SnapSomethingToIt(bread, true);
  // Starts well to the left of the bread, so that the carry brings it into the zone from outside.
  ObjectInit& knife = SpawnThing("knife", Vector3(-5, -3.5f, 0));
  EXPECT_EQ(WriteRecord(food(bread).CreateSaveData()), R"({"t":20})");

  Carry(knife, Vector2(bread.position()) + Vector2(0, 0.5f));
  // Checked before the finger lifts: the cut comes from passing over the bread, not from letting
  // go of the knife.
  EXPECT_TRUE(food(bread).isSliced().value());
  Lift();
  Wait(1.5f);
  EXPECT_EQ(WriteRecord(food(bread).CreateSaveData()), R"({"t":20,"s":true})");

  Restart();
  EXPECT_TRUE(food(Object("bread")).isSliced().value());
  EXPECT_FALSE(ReadRecord<Food::SaveData>(R"({"t":20})").sliced);
  // The presence of `s` is what counts, not its value. A record with `"s":false` still reads as
  // sliced, and only one without the key is whole, which is why `CreateSaveData` leaves it out for
  // whole bread.
  EXPECT_TRUE(ReadRecord<Food::SaveData>(R"({"t":20,"s":false})").sliced);
}

// It is drawn at the depth of its place on the table as soon as it is there, and not only once a load has sorted it.
TEST_F(FoodPropertyTest, DroppedFoodLeavesAStainOfItsOwnColourAtTheDepthOfItsPlace) {
  // A chance of 1 takes the luck out of it, so one drop must leave one stain. The path `.` makes
  // the jam's own object serve as all three colliders.
  AddThing("jam", DraggableWith(R"("Food": {"_foodColor": "#f2705f", "_stainChance": 1,
    "_snapCollider": ".", "_dragCollider": ".", "_mainCollider": "."})"));
  Load(Room({{"table", Table({0, -2})}}));
  ObjectInit& jam = SpawnThing("jam", Vector3(0, 3, 0));
  Drop(jam, {0, 2});
  ASSERT_THAT(Things("stain"), testing::SizeIs(1));
  const ObjectInit& stain = *Things("stain").front();
  EXPECT_EQ(stain.IsSnappedToSurface(), &PropertyOf<Surface>("table"));
  const auto record =
      std::dynamic_pointer_cast<ColorChanger::SaveData>(Deref(stain.GetProperty<ColorChanger>()).CreateSaveData());
  // A single colour, equal to the jam's own, so the stain takes its colour from the food and
  // stores it for the next load.
  EXPECT_THAT(record->colors, ElementsAre(food(jam).GetColor()));

  const float depth = stain.position().z;
  Restart();
  ASSERT_THAT(Things("stain"), testing::SizeIs(1));
  // Equal, not merely near: a stain sorted differently by the load would jump in front of or
  // behind its neighbours.
  EXPECT_EQ(Things("stain").front()->position().z, depth);
}

// Whichever of the two their ids would put in front at one height, the food stays in sight and where a finger takes it.
TEST_F(FoodPropertyTest, AStainLiesUnderTheFoodThatLeftItDrawnBehindIt) {
  AddThing("jam", DraggableWith(R"("Food": {"_foodColor": "#f2705f", "_stainChance": 1,
    "_snapCollider": ".", "_dragCollider": ".", "_mainCollider": "."})"));
  Load(Room({{"table", Table({0, -2})}}));
  for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f, 2.5f, -2.5f}) {
    // Stains of earlier rounds may still lie on the table. The new one is found as the stain that
    // was not there before the drop.
    const std::vector<ObjectInit*> before = Things("stain");
    ObjectInit& jam = SpawnThing("jam", Vector3(x, 3, 0));
    Drop(jam, {x, 2});
    const std::vector<ObjectInit*> after = Things("stain");
    const auto made = std::ranges::find_if(
        after, [&](ObjectInit* stain) { return std::ranges::find(before, stain) == before.end(); });
    ASSERT_NE(made, after.end()) << x;
    EXPECT_GT((*made)->position().z, jam.position().z) << x;
  }
}

// The box by which food takes what is stacked on it reaches above its look, where it draws nothing.
TEST_F(FoodPropertyTest, AFoodsReachForWhatIsStackedOnItHidesNothingBehindIt) {
  // `Reach` sits half a unit above the jam and is only its snap collider. The jam's look and its
  // other colliders stay on the object itself.
  AddThing(
      "jam", DraggableWith(R"("Food": {"_foodColor": "#f2705f", "_snapCollider": "Reach", "_dragCollider": ".",
             "_mainCollider": "."})"),
      R"({"children": {"Reach": {"position": [0, 0.5], "components": {"BoxCollider": {}, "TriggerForwarder": {}}}}})");
  AddThing("cup", DraggableWith(), R"({"components": {"SpriteRenderer": {}}})");
  Load(Room());
  Surface& floor = PropertyOf<Surface>("floor");
  // The cup stands 0.65 higher than the jam and so behind it, within the height where only the box
  // reaches. Later it comes down to 0.15 above the jam, where the look covers it.
  ObjectInit& cup = SpawnThing("cup", {0, -3.8f, 0});
  floor.SnapSomethingToIt(cup, true);
  ObjectInit& jam = SpawnThing("jam", {0, -4.45f, 0});
  floor.SnapSomethingToIt(jam, true);
  Wait(0.1f);
  // If the cup were in front, the empty list below would prove nothing.
  ASSERT_GT(cup.position().z, jam.position().z);
  EXPECT_THAT(HiddenInTurn(jam), IsEmpty());

  // Its look hides what stands close behind it.
  cup.transform().SetPosition({0, -4.3f, cup.position().z});
  // The place used for sorting is kept apart from the transform. Both are moved to the same
  // height, or the cup would be drawn in one place and sorted by another.
  cup.SetSortingPosition({0, -4.3f}, true);
  Wait(0.1f);
  ASSERT_GT(cup.position().z, jam.position().z);
  EXPECT_THAT(HiddenInTurn(jam), ElementsAre(&cup));
}

// Food may land where nothing is drawn: on furniture out of view, or on a storey that the camera has left.
TEST_F(FoodPropertyTest, AStainMadeOutOfViewIsAtTheDepthThatALoadGivesIt) {
  Load(Room({{"table", Table({0, -2})}}));
  ObjectInit& bread = SpawnThing("bread");
  PropertyOf<Surface>("table").SnapSomethingToIt(bread, true);
  Wait(0.1f);
  // The table is off while the stain is made and comes back only afterwards, so the right depth
  // must not depend on the surface being active at the landing.
  Object("table").entity().SetActive(false);
  food(bread).OnLanded(Vector2(bread.position()), 1);
  Wait(0.1f);
  Object("table").entity().SetActive(true);
  ASSERT_THAT(Things("stain"), testing::SizeIs(1));
  const float depth = Things("stain").front()->position().z;

  Restart();
  ASSERT_THAT(Things("stain"), testing::SizeIs(1));
  EXPECT_EQ(Things("stain").front()->position().z, depth);
}

TEST_F(FoodPropertyTest, TheStainChanceFallsWithBurningAndTheFallMultipliesIt) {
  StainData stain;
  stain.chanceMultiplierIfFallNonZero = 2;
  // Without a fall the chance stays at 0.3. The smallest fall, 0.01, already brings the whole
  // factor of 2 and gives 0.6, since the distance itself does not scale it.
  EXPECT_EQ(stain.ApplyChanceMultiplier(Percentage(0.3f), 0).value(), 0.3f);
  EXPECT_EQ(stain.ApplyChanceMultiplier(Percentage(0.3f), 0.01f).value(), 0.6f);
  stain.minFallDistance = 1;
  Load(Room({{"table", Table({0, -2})}}));
  const ISurface& table = PropertyOf<Surface>("table");
  // A fall of 0.99 is short of the minimum of 1, so no stain is made and the result is null.
  EXPECT_EQ(stain.MaybeSpawnStain({0, 0, 0}, commonArgs(), Color::kWhite, 0.99f, table), nullptr);
  stain.surfaceTypeFilter = Marker<SurfaceType>::Named("A");
  // The fall is now long enough, but the filter asks for the surface type `A`, which this table
  // does not have.
  EXPECT_EQ(stain.MaybeSpawnStain({0, 0, 0}, commonArgs(), Color::kWhite, 1, table), nullptr);
}

TEST_F(FoodPropertyTest, TheConsoleOffersEachColliderSizeOnceHoweverOftenTheHouseStarts) {
  Load(Room({{"table", Table({0, -2})}}));
  Restart();
  // The console is one shared instance that outlives each start of the house. Entries added anew
  // at every start would pile up in it.
  DevConsole& console = DevConsole::Instance();
  console.ReportCorrectPin();
  Restart();
  const auto& entries = console.entries();
  EXPECT_EQ(std::ranges::count(entries, "Dragging +0%", &DevConsole::Entry::title), 1);
  EXPECT_EQ(std::ranges::count(entries, "Snapping +200%", &DevConsole::Entry::title), 1);

  // The control is a variant, and `std::get` throws if the entry holds something other than a
  // plain action. The action stores 1 - 0.5 = 0.5, and the fallback of 1 in the next line would
  // show that nothing was written.
  std::get<std::function<void()>>(std::ranges::find(entries, "Dragging -50%", &DevConsole::Entry::title)->control)();
  EXPECT_EQ(SettingsStore::Current().GetFloat(FoodSettings::kDragMultiplierKey, 1), 0.5f);
}

// The console stores sizes from a tenth to three times the designed one. Below nothing a collider is turned inside
// out, and at the extremes it is too small to touch or takes every touch in the house.
TEST_F(FoodPropertyTest, AStoredColliderSizeOutsideWhatTheConsoleOffersIsSaidAndTheDesignedOneHolds) {
  Load(Room({{"table", Table({0, -2})}}));
  // Taken from a spawned object, so these are the settings that the food in the house really uses.
  const FoodSettings& settings = Deref(SpawnThing("bread").initParameters().foodSettings);
  struct Case {
    float stored;
    float read;
    bool isAnError;
  };
  // A tenth and three are still allowed, as both ends belong to the range. What lies outside reads
  // as the designed size of 1, not as the nearest end: 3.4e38 gives 1 and not 3.
  for (const Case& each : {Case{-0.5f, 1, true}, Case{0, 1, true}, Case{1e-30f, 1, true}, Case{3.4e38f, 1, true},
                           Case{0.1f, 0.1f, false}, Case{1.5f, 1.5f, false}, Case{3, 3, false}}) {
    SCOPED_TRACE(each.stored);
    SettingsStore::Current().SetFloat(FoodSettings::kDragMultiplierKey, each.stored);
    SettingsStore::Current().SetFloat(FoodSettings::kSnapMultiplierKey, each.stored);
    EXPECT_EQ(settings.dragColliderSizeMulti().value(), each.read);
    EXPECT_EQ(settings.snapColliderSizeMulti().value(), each.read);
    // One error for each of the two keys. Each round stores a new value, and a new bad value is
    // reported afresh.
    EXPECT_EQ(log.TakeErrors().size(), each.isAnError ? 2u : 0u);
    // Reading the same bad value again gives the same size without another message, so food that
    // asks often does not flood the log.
    EXPECT_EQ(settings.dragColliderSizeMulti().value(), each.read) << "once is enough to say so";
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
  }
}

}  // namespace
}  // namespace Vozira
