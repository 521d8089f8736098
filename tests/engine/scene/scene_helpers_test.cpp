/*
 * Checks helpers that run a function over parts of an entity tree, search it by name, and change
 * parents and scales. The fixture builds one small tree, and `visit` writes down a name for each
 * component it is given, so a run can be compared with one line of text. `TakeVisited` empties
 * that line for the next run.
 */
#include <gmock/gmock.h>

#include "engine/scene/component_runners.h"
#include "engine/scene/transform_exts.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

struct Lamp : Component {};
struct Room : Component {};

/// house { kitchen { cup }, attic (inactive, a Room) { box }, cup }, with a Lamp on each.
class SceneHelpers : public testing::Test {
 protected:
  SceneHelpers() {
    for (Entity* entity : {&house, &kitchen, &innerCup, &attic, &box, &outerCup}) entity->AddComponent<Lamp>();
    house.AddComponent<Room>();
    attic.AddComponent<Room>();
    attic.SetActive(false);
  }

  std::string TakeVisited() { return std::exchange(_visited, {}); }

  // Members are set up in this order: the runtime before the entities, and a parent before its
  // children.
  Runtime runtime;
  Entity& house = Entity::Create("house");
  Entity& kitchen = house.CreateChild("kitchen");
  Entity& innerCup = kitchen.CreateChild("cup");
  Entity& attic = house.CreateChild("attic");
  Entity& box = attic.CreateChild("box");
  Entity& outerCup = house.CreateChild("cup");
  std::function<void(Component&)> visit = [this](Component& component) { _visited += component.name() + " "; };

 private:
  std::string _visited;
};

TEST_F(SceneHelpers, EachRunnerVisitsItsOwnPartOfTheTree) {
  Misc::RunParent<Lamp>(kitchen, visit);
  // Kitchen comes twice: once for itself and once more as the start of the way up.
  EXPECT_EQ(TakeVisited(), "kitchen kitchen house ");
  Misc::RunAll<Lamp>(visit, Inactive::Include);
  EXPECT_EQ(TakeVisited(), "house kitchen cup attic box cup ");
  Misc::Run(house, visit, typeid(Room));
  EXPECT_EQ(TakeVisited(), "house ");
  innerCup.SetActive(false);
  Misc::RunChilds<Lamp>(house, visit);
  EXPECT_EQ(TakeVisited(), "house kitchen cup ");
  Misc::RunChildsObjectScope<Lamp, Room>(house, visit);
  // The inactive inner cup is visited here, so attic and box are left out for the `Room` on the
  // attic, not for being inactive. The `Room` on the starting entity does not stop the run.
  EXPECT_EQ(TakeVisited(), "house kitchen cup cup ");
}

TEST_F(SceneHelpers, ADestroyedEntityCountsAsMissing) {
  const LogCapture log;
  const Handle<Entity> gone = kitchen;
  kitchen.DestroyNow();
  Misc::RunChilds<Lamp>(gone, visit);
  Misc::Run(gone, visit, typeid(Lamp));
  EXPECT_EQ(TakeVisited(), "");
  EXPECT_TRUE(OptionOf(gone).isNone());
  // Of the two runs on the dead handle, one logs an error and the other passes in silence.
  EXPECT_THAT(log.errors(), testing::ElementsAre("component == null on static run"));
}

TEST_F(SceneHelpers, OneSearchGoesByBreadthAndTheOtherByDepth) {
  Transform& root = house.transform();
  EXPECT_EQ(Misc::FindDeepChild(root, "cup"), &outerCup.transform());
  EXPECT_EQ(Misc::FindByName(root, "cup", Inactive::Skip), &innerCup.transform());
  // The box is active itself but lies under the inactive attic; the other search finds it all the
  // same.
  EXPECT_EQ(Misc::FindByName(root, "box", Inactive::Skip), nullptr);
  EXPECT_EQ(Misc::FindDeepChild(root, "box"), &box.transform());
}

TEST_F(SceneHelpers, ScalesAreKeptLocallyOrSetGlobally) {
  kitchen.transform().SetLocalScale({2, -2, 0});
  kitchen.transform().SetLocalAngle(30);
  SetParentAdvanced(outerCup.transform(), &kitchen.transform(), {.scale = true, .rotation = true});
  EXPECT_EQ(outerCup.transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(outerCup.transform().localAngle(), 0);
  Misc::SetGlobalScale(innerCup.transform(), {4, 4, 4});
  // 4 / 2 and 4 / -2 give 2 and -2. The parent's z scale of 0 cannot be divided by, and z stays 1.
  EXPECT_TRUE(Approximately(innerCup.transform().localScale(), Vector3(2, -2, 1)));
}

}  // namespace
}  // namespace Engine
