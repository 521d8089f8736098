/*
 * Drives a garden plot through its steps with a seed bag and a watering can, and checks the plant,
 * its berries and the bag along the way. The fixture loads one plot; tests spawn tools from
 * templates and hold them in the zone frame by frame, as the engine would. Sowing hands the bag's
 * plant address to the plot, watering turns that address into a standing plant, and picking its
 * last berry moves the plot on. Several tests then restart from the save, so what a record holds
 * is checked together with the live state.
 */
#include <climits>

#include "engine/system/json.h"
#include "game/garden/garden_plant.h"
#include "game/garden/garden_seed_bag.h"
#include "game/garden/garden_zone.h"
#include "game/garden/register.h"
#include "game/save/record_fields.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Zone A sows, B waters; "Ended" leads nowhere.
constexpr std::string_view kSteps = R"({"type": "GardeningStep", "assets": {
  "Hole": {"_animatorParameter": "EmptyHole", "_duration": 0.5},
  "Sown": {"_animatorParameter": "MoundWithSeed", "_duration": 0.5},
  "Grown": {"_animatorParameter": "FullyGrown", "_duration": 0},
  "Ended": {"_animatorParameter": "EmptyMound", "_duration": 0.5}}})";

// The map is a chain: zone A leads from Hole to Sown, B to Grown, A to Ended, whose empty list
// ends it. One test cuts pieces out of this text by searching for them, line breaks included, so a
// change of spacing here must be made there too; otherwise the search finds nothing and the cut
// throws.
constexpr std::string_view kPlot = R"({
  "components": {"BoxCollider": {"size": [2, 1]}, "TriggerForwarder": {},
    "Animator": {"controller": {"type": "AnimatorController", "parameters": {
      "EmptyHole": "Bool", "MoundWithSeed": "Bool", "FullyGrown": "Bool", "EmptyMound": "Bool"}, "states": {"Idle": {}}}},
    "InteractableObjectHolder": {"_interactableObject": {"type": "GardenZone",
      "_snapperHolderBase": {"_snapTypes": ["C"]}, "_animator": ".", "_snapParent": "Stand",
      "_firstStep": "Hole", "_plantZone": "A",
      "_gardeningStepDataMap": {
        "Hole": [{"_nextGardeningStep": "Sown", "_zoneTypes": ["A"]}],
        "Sown": [{"_nextGardeningStep": "Grown", "_zoneTypes": ["B"]}],
        "Grown": [{"_nextGardeningStep": "Ended", "_zoneTypes": ["A"]}],
        "Ended": []}}}},
  "children": {"Stand": {"position": [0, 0.5]}}})";

// The order of the places gives each its index: P0 is 0, P1 is 1, P2 is 2, and those are the
// numbers that the save lists. Berries hang on the plant by type B, while the plant itself snaps
// to the plot by type C, so the two can't take each other's place.
constexpr std::string_view kPlant = R"({
  "type": "GardenPlant", "_gardenPlantFruit": "things/berry.json",
  "_spawnDatas": [{"positionTransform": "Stalks/P0"}, {"positionTransform": "Stalks/P1"},
                  {"positionTransform": "Stalks/P2"}],
  "_snapperHolderBase": {"_snapTypes": ["B"]}, "_snapParent": "Stalks", "_snapTypes": ["C"], "_snapTransform": "."})";

class GardenTest : public TouchTest {
 protected:
  // The types are registered before the load, which needs them to build the plot. Only the plot
  // stands in the scene; bag, can, bush and berry are templates until a test or the game spawns
  // them.
  GardenTest() {
    RegisterGarden(types());
    AddFile("data/markers/GardeningStep.json", std::string(kSteps));
    AddThing("berry", DraggableWith(R"("Snapper": {"_snapTypes": ["B"]})"));
    AddFile(AddressOf("bush").v, R"({"components": {"InteractableObjectHolder": {"_interactableObject": )" +
                                     std::string(kPlant) + R"(}}, "children": {"Stalks": {"children": {
      "P0": {"position": [-0.5, 1]}, "P1": {"position": [0, 1.5]}, "P2": {"position": [0.5, 1]}}}}})");
    AddThing("can", DraggableWith(R"("ZoneEntering": {"_zoneData": [{"_zones": ["B"]}]})"));
    AddFile(AddressOf("bag").v, R"({"components": {"BoxCollider": {}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_interactableObject": {
        "type": "GardenSeedBag", "_gardenPlantBush": "things/bush.json", "_limit": 2,
        "_draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}},
        "_zoneEntering": {"_zoneData": [{"_zones": ["A"]}]}}}}})");
    Load({{"plot", std::string(kPlot)}});
  }

  GardenZoneInit& plot() const { return dynamic_cast<GardenZoneInit&>(Object("plot")); }
  // Throws when no bush stands, so it can be called only between the watering and the picking of
  // the last berry.
  GardenPlantInit& plant() const { return dynamic_cast<GardenPlantInit&>(*Things("bush").at(0)); }
  std::string_view step() const { return plot().currentStep().marker().name(); }

  /// The engine reports a tool held in the zone once a frame, while the plot takes its zone type.
  void Hold(std::string_view tool, float seconds) {
    ObjectInit& object = Object(tool);
    const ZoneTypes& types = Deref(object.GetProperty<IZoneEntering>()).GetZoneTypes();
    plot().OnEnterInteractionZone(object);
    // Rounding to the nearest frame keeps a quotient that falls a hair short of a whole number
    // from losing a frame.
    for (int frame = 0; frame < std::lround(seconds / kFrameSeconds); ++frame) {
      // Once a step is done the plot asks for other zones and the hold ends early. A bag held for
      // 0.55 seconds turns Hole into Sown after about 0.5; Sown wants B, the bag offers A, and the
      // loop stops.
      if (std::ranges::find_first_of(types, plot().GetTypes()) == types.end()) break;
      plot().OnStayInteractionZone(object);
      Step();
    }
    // Reported after an early stop too, so the next hold starts with a fresh entry.
    plot().OnLeaveInteractionZone(object);
  }

  // Each hold is a little longer than the half second that Hole and Sown last. The bag must come
  // first, since Hole takes nothing but zone A. On return the plant has only just appeared and is
  // still small.
  void SowAndWater() {
    SpawnThing("bag");
    SpawnThing("can");
    Hold("bag", 0.55f);
    Hold("can", 0.55f);
  }

  // Steps one frame after the berry comes off, so the plant's state is read after an update.
  void Pick(ObjectInit& berry) {
    Deref(berry.GetProperty<ICustomSnapper>()).TryUnsnap(false);
    Step();
  }

  std::string SavedPlant() const { return WriteRecord(plant().CreateSaveData()); }
};

TEST_F(GardenTest, ASownAndWateredPlotGrowsAPlantFromAFifthOfItsSizeInASecond) {
  SpawnThing("bag");
  Hold("bag", 0.3f);
  EXPECT_EQ(step(), "Hole");  // Taken out too soon, it starts again from nothing.
  Hold("bag", 0.3f);
  EXPECT_EQ(step(), "Hole");
  Hold("bag", 0.55f);
  EXPECT_EQ(step(), "Sown");
  // While the plot is sown it remembers which plant is to come; once that plant stands, the
  // address is empty and is saved as null.
  EXPECT_EQ(plot().plantAddress(), Some(TemplateAddress{"things/bush.json"}));

  SpawnThing("can");
  Hold("can", 0.5f);
  EXPECT_EQ(step(), "Grown");
  EXPECT_EQ(plot().plantAddress(), None);
  EXPECT_THAT(WriteRecord(plot().CreateSaveData()), HasSubstr(R"("plant":{"v":null},"stage":"Grown")"));
  Transform& grows = plant().transform();
  // No time has passed since the plant appeared, so it is still far below full size, and evenly so
  // in both directions.
  EXPECT_LT(grows.localScale().x, 0.5f);
  EXPECT_EQ(grows.localScale().y, grows.localScale().x);
  Wait(1);
  EXPECT_FLOAT_EQ(grows.localScale().x, 1);
  EXPECT_EQ(plant().snappedIndexes(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Things("berry").size(), 3);
  // A standing plant takes no more work.
  Hold("bag", 1);
  EXPECT_EQ(step(), "Grown");
}

// A save that comes while the plant grows in finds it, and judges where it shows, at the size that it grows to.
TEST_F(GardenTest, APlantStillGrowingInWhenTheGameSavesIsAtItsFullSizeAtOnce) {
  SowAndWater();
  Transform& grows = plant().transform();
  ASSERT_LT(grows.localScale().x, 0.5f);
  plot().PlaceForSave();
  EXPECT_FLOAT_EQ(grows.localScale().x, 1);
  // The wait outlasts the growing, which shows that nothing left of it shrinks the plant again or
  // hangs a second set of berries.
  Wait(1);
  EXPECT_FLOAT_EQ(grows.localScale().x, 1);
  EXPECT_EQ(Things("berry").size(), 3);
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(GardenTest, PickingTheMiddleBerryIsSavedAndTheLastOneTakesThePlantAway) {
  SowAndWater();
  Wait(1);
  // The members come in the order of their places, so the second one hangs at index 1 and picking
  // it leaves 0 and 2.
  const std::vector<ObjectInit*> berries = plant().fruitHolder().GetMembers();
  Pick(*berries.at(1));
  EXPECT_EQ(plant().snappedIndexes(), (std::vector<int>{0, 2}));
  EXPECT_THAT(SavedPlant(), HasSubstr(R"("msk":[0,2])"));

  Restart();
  EXPECT_EQ(plant().snappedIndexes(), (std::vector<int>{0, 2}));
  EXPECT_THAT(SavedPlant(), HasSubstr(R"("msk":[0,2])"));
  EXPECT_FLOAT_EQ(plant().transform().localScale().x, 1);
  const std::vector<ObjectInit*> left = plant().fruitHolder().GetMembers();
  ASSERT_EQ(left.size(), 2);
  // The second berry left is back at P2, not P1: its place comes from the saved index, not from
  // its position in the list.
  EXPECT_EQ(left[1]->transform().parent(), &Deref(plant().entity().Find("Stalks/P2")).transform());

  Pick(*left[0]);
  Pick(*left[1]);
  Wait(0.25f);
  EXPECT_TRUE(Things("bush").empty());
  EXPECT_EQ(step(), "Ended");
  // Picked berries outlive the plant that bore them.
  EXPECT_EQ(Things("berry").size(), 3);
}

TEST_F(GardenTest, AFruitThatCannotBeRestoredLosesItsPlaceOnThePlant) {
  ObjectInit& bush = SpawnThing("bush");
  ObjectInit& kept = SpawnThing("berry");
  ObjectInit& misplaced = SpawnThing("berry");
  ObjectInit& unplaced = SpawnThing("berry");
  GardenPlantSaveData record;
  record.baseSaveData = bush.CreateBaseSaveData();
  // Objects and indexes are paired by position: nothing with 1, kept with 2, misplaced with 7, and
  // unplaced with no index at all. The plant has places 0 to 2, so just the second pair can be
  // restored, and the other three each log one error in this order.
  record.holderData.snapperSnappers = {None, kept.GetObjectId(), misplaced.GetObjectId(), unplaced.GetObjectId()};
  record.snappedIndexes = {1, 2, 7};
  bush.SetStateFromSave(record, {commonArgs(), [](const ObjectId&) { return nullptr; }});

  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Could not resolve snapper for null"), HasSubstr("has no place"),
                                            HasSubstr("has no place")));
  EXPECT_EQ(plant().snappedIndexes(), (std::vector<int>{2}));
  EXPECT_EQ(plant().fruitHolder().GetMembers(), (std::vector<ObjectInit*>{&kept}));
}

TEST_F(GardenTest, AGrownStepWithAnEmptyListKeepsThePlotThereWhenThePlantGoes) {
  std::string endless(kPlot);
  // The search text is only the start of the entry, while the length is taken from the whole of
  // it, so the full list gives way to an empty one.
  endless.replace(endless.find(R"([{"_nextGardeningStep": "Ended")"),
                  std::string_view(R"([{"_nextGardeningStep": "Ended", "_zoneTypes": ["A"]}])").size(), "[]");
  // The comma before the entry goes with it, or the rest would no longer be valid JSON.
  endless.erase(endless.find(R"(,
        "Ended": [])"),
                std::string_view(R"(,
        "Ended": [])")
                    .size());
  Load({{"plot", endless}});
  SowAndWater();
  Wait(1);
  for (ObjectInit* berry : plant().fruitHolder().GetMembers()) Pick(*berry);
  Wait(0.3f);
  EXPECT_TRUE(Things("bush").empty());
  EXPECT_EQ(step(), "Grown");
  // With no next step the plot asks for no zone, so no tool can work on it any more.
  EXPECT_TRUE(plot().GetTypes().empty());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("has no next step")));
}

TEST_F(GardenTest, ABagWithALimitGivesItsLastSeedAsItGoes) {
  // The limit is 2: the first take leaves a count of 1, which survives the restart, the second
  // uses the bag up, and the third gets nothing even before the bag has vanished.
  auto& bag = dynamic_cast<GardenSeedBagInit&>(SpawnThing("bag"));
  EXPECT_TRUE(bag.TakeSingleSeedFromBag());
  EXPECT_EQ(bag.usesOfSeeds(), 1);
  Restart();
  auto& restored = dynamic_cast<GardenSeedBagInit&>(*Things("bag").at(0));
  EXPECT_EQ(restored.usesOfSeeds(), 1);
  EXPECT_TRUE(restored.TakeSingleSeedFromBag());
  EXPECT_FALSE(restored.TakeSingleSeedFromBag());
  Wait(0.6f);
  EXPECT_TRUE(Things("bag").empty());
}

// The seeds taken from a bag are a count: below nothing, a bag of two would give seeds for ever; at the largest count
// it is empty, and one more take must not wrap the count round below nothing.
TEST_F(GardenTest, ASavedCountOfSeedsTakenBelowNothingIsSaidAndCountsAsNone) {
  struct Case {
    int saved;
    int read;
    bool isAnError;
    bool givesASeed;
  };
  // Both negative counts read as 0 and are reported. INT_MAX is a valid count, kept as it is, but
  // lies past the limit of 2 and gives no seed; 1 leaves one seed to take.
  for (const Case& each : {Case{-1000000, 0, true, true}, Case{INT_MIN, 0, true, true},
                           Case{INT_MAX, INT_MAX, false, false}, Case{1, 1, false, true}}) {
    SCOPED_TRACE(each.saved);
    // Loads the scene anew, so the bag of the case before is not the one found at index 0 below.
    Load({{"plot", std::string(kPlot)}});
    const std::string id = SpawnThing("bag").GetObjectId().text();
    RestartWithRecord(id, [&](Json& record) { record["uses"] = each.saved; });
    if (each.isAnError) {
      EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("\"uses\"")));
    } else {
      EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }
    auto& bag = dynamic_cast<GardenSeedBagInit&>(*Things("bag").at(0));
    EXPECT_EQ(bag.usesOfSeeds(), each.read);
    EXPECT_EQ(bag.TakeSingleSeedFromBag().isSome(), each.givesASeed);
    EXPECT_GE(bag.usesOfSeeds(), 0);
  }
}

}  // namespace
}  // namespace Vozira
