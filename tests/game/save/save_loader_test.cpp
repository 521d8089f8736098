/*
 * Checks how saved records are matched with objects of the scene or spawned from bundles. A test
 * places its scene objects first; Run then turns a list of locations into records and hands them
 * to the loader with the holders found at that moment. The outcome is an error on the left or the
 * loaded objects on the right.
 */
#include "game/save/save_loader.h"

#include "game/objects/interactable_object_holder.h"
#include "support/game_test.h"
#include "support/loose_bundles.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Both kinds of progress go into one list, so that their order is checked too.
struct ProgressLog final : ILoadingScreen {
  void SetEnabled(bool) override {}
  void Reset() override {}
  void SetSpawnProgress(unsigned done, unsigned total) override { steps.push_back(FormatText("{}/{}", done, total)); }
  void SetGoalProgress(float progress) override { steps.push_back(ToText(progress)); }

  std::vector<std::string> steps;
};

class SaveLoaderTest : public GameTest {
 protected:
  SaveLoaderTest() { AddThing("cup"); }

  static ObjectLocation Spawned(std::string_view thing) { return SpawnableLocation::GenerateNew(AddressOf(thing)); }
  static ObjectLocation InScene(std::string id) { return SceneLocation{{std::move(id)}}; }
  std::vector<InteractableObjectHolder*> Holders() { return runtime.FindComponents<InteractableObjectHolder>(); }

  void Place(std::string name) {
    Build(Thing("{}", R"({"components": {"InteractableObjectHolder": {"_sceneObjectId": "table"}}})"), {.name = name});
  }

  auto Run(const std::vector<ObjectLocation>& locations, std::vector<std::string> bundles = {"things"}) {
    SaveFiles files;
    for (const ObjectLocation& location : locations) {
      const auto record = std::make_shared<EmptySceneObjectSaveData>();
      record->location = location;
      files.mainSave.saveDatas.push_back(record);
    }
    return SaveLoader::LoadAndSpawnSavedObjects(files, Holders(), progress, cache.bundleManager(), bundles);
  }

  BundleCache cache = LooseBundles::Install();
  ProgressLog progress;
};

TEST_F(SaveLoaderTest, PairsSceneObjectsParksSpawnedOnesAndDropsTheRest) {
  Place("First");
  Place("Second");
  const auto results =
      Run({Spawned("gone"), Spawned("cup"), InScene("table"), InScene("removed"), Spawned("gone"), Spawned("cup")})
          .GetRightOrThrow();

  // Of six records three remain: the table and two cups. Both scene objects bear the id `table`,
  // so the first gets the record and the second is reported.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].holder->name(), "First");
  EXPECT_EQ(results[1].holder->transform().position(), Vector3(10015, 10000, 0));
  // Parked 5 above the first cup: the missing thing between them takes up no place.
  EXPECT_EQ(results[2].holder->transform().position(), Vector3(10015, 10005, 0));
  // The total counts all six records, but the steps end at 4, the number of spawned ones.
  EXPECT_THAT(progress.steps, ElementsAre("1/6", "2/6", "3/6", "4/6", "0.99"));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(testing::AllOf(HasSubstr("Multiple static objects"), HasSubstr("Second")),
                          "Failed loading asset from address: `TemplateAddress(things/gone.json)` ."));
}

TEST_F(SaveLoaderTest, SpawnsOnlyFromTheRequiredBundles) {
  // The cup exists, but its bundle is not asked for, so it is dropped with an error and the load
  // still succeeds.
  EXPECT_THAT(Run({Spawned("cup")}, {}).GetRightOrThrow(), IsEmpty());
  EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(SaveLoaderTest, AFailedAttemptLeavesNoInstanceBehind) {
  AddThing("broken", R"({"Weighable": {"_wieght": 1}})");
  // A missing thing is skipped, but one with an unknown key fails the whole attempt, and the cup
  // asked for before it has to go as well.
  EXPECT_THAT(Run({Spawned("cup"), Spawned("broken")}).GetLeftOrThrow(), HasSubstr("_wieght"));
  EXPECT_THAT(Holders(), IsEmpty());
}

}  // namespace
}  // namespace Vozira
