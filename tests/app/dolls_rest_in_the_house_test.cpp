// A doll who comes to rest by herself, as one who steps in from the walls or gets up from a full seat once the house is
// entered again, stays in the house, even where she stands over the tray's chest: only a finger puts a doll into the
// tray. Every doll of every storey, at every shape of screen, standing with her foot on the chest's drop area in view,
// comes to rest in the room and shows there. Let go there by a finger, she goes into the tray as before.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/world/culling.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// The chest's drop area that shows now, or null.
Entity* ChestInView() {
  for (Entity* each : Play::FindEntities("ChestDropArea")) {
    if (each->activeInHierarchy() && Play::IsInView(*each)) return each;
  }
  return nullptr;
}

/// Out of every carrier, with her foot on the chest's drop area, as a doll stands once a load has put her back there.
bool StandOverTheChest(Play::Player& player, ObjectInit& doll) {
  WholeHouse::LookAt(player, doll);
  Entity* chest = ChestInView();
  if (!chest) return false;
  doll.TrySurfaceUnsnap();
  if (Carrying::CarrierOf(doll)) doll.LeaveCarrier(true);
  const Vector3 foot = Play::WorldPointOf(*chest);
  doll.transform().SetPosition({Vector2(foot.x, foot.y) - doll.sortingData().bottomOffset, doll.position().z});
  doll.commonArgs().cullingManager.RegisterAllObjects(doll);
  return true;
}

bool IsInTheTray(const ObjectInit& doll) { return static_cast<bool>(doll.maybeSpecialLocationRx().value()); }

class DollsRestInTheHouseTest : public testing::TestWithParam<const char*> {};

TEST_P(DollsRestInTheHouseTest, ADollWhoComesToRestOverTheChestStaysInTheRoomInSight) {
  const char* size = GetParam();
  WholeHouse::ErrorLog errors;
  std::vector<std::string> faults;
  int played = 0;
  for (const int storey : [] {
         WholeHouse::PlayedApp house;
         WholeHouse::Start(house, "1024x768");
         return WholeHouse::Storeys();
       }()) {
    WholeHouse::PlayedApp house;
    WholeHouse::Enter(house, size, storey);
    for (const std::string& id : WholeHouse::DollsOn(storey)) {
      ObjectInit* doll = ById(id);
      if (!doll || !StandOverTheChest(house.player, *doll)) continue;
      ++played;
      RestInSight(*doll);
      house.player.Do("wait 1");
      const std::string where = fmt::format("{} on storey {}", id, storey);
      if (!(doll = ById(id)) || IsInTheTray(*doll)) {
        faults.push_back(where + ": she went into the tray");
        continue;
      }
      WholeHouse::LookAt(house.player, *doll);
      if (!(doll = ById(id))) continue;
      if (!doll->entity().activeInHierarchy() || Play::SeenShareOf(doll->entity()) <= 0) {
        faults.push_back(fmt::format("{}: she is hidden at {:.2f},{:.2f}, behind {}", where, doll->position().x,
                                     doll->position().y, fmt::join(Play::HidersOf(doll->entity()), ", ")));
      }
    }
  }
  fmt::print("{}: {} played, {} failed\n", size, played, faults.size());
  EXPECT_GT(played, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

// A finger still puts her away there: let go over the chest, she goes into the tray.
TEST_P(DollsRestInTheHouseTest, ADollLetGoOverTheChestGoesIntoTheTray) {
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, GetParam(), 0);
  const std::vector<std::string> dolls = WholeHouse::DollsOn(0);
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  const std::string name = Play::SteadyTargetName(ById(dolls.front())->entity());
  WholeHouse::LookAt(house.player, *ById(dolls.front()));
  house.player.Do("drag " + name + " to ChestDropArea");
  house.player.Do("wait 1");
  ASSERT_NE(ById(dolls.front()), nullptr);
  EXPECT_TRUE(IsInTheTray(*ById(dolls.front())));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, DollsRestInTheHouseTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
