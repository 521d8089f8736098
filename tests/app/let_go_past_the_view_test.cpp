// The open tray's shelf stands below the floor of the storey in view, over the storey beneath, which is not drawn. A
// doll that a finger takes out of the tray and carries past the edge of the screen, below the floor or above the
// ceiling, over a storey that is not drawn, and lets go there, comes down on the storey that the finger played on,
// within the walls of one of its rooms: every doll of the tray, past the top and the bottom edge at their ends and
// middles in turn, at every shape of screen, on every storey.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "game/objects/capabilities/character.h"
#include "game/world/floor_manager.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

class LetGoPastTheViewTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(LetGoPastTheViewTest, ADollTakenFromTheTrayAndLetGoPastTheScreenComesDownInARoomOfTheStoreyInView) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const FloorManager& floors = WholeHouse::Floors();
  std::vector<std::string> dolls;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<ICharacter>() && object->maybeSpecialLocationRx().value()) {
      dolls.push_back(object->GetObjectId().text());
    }
  }
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  // The shut tray draws what it keeps nowhere; a tap on its button opens it.
  const auto openTheTrayFor = [&](const ObjectInit& doll) {
    const Entity* trunk = doll.entity().Find("Body/Root/rig_Pelvis/Trunk");
    if (trunk && trunk->activeInHierarchy()) return;
    house.player.Do("tap TrayButton");
    house.player.Do("wait 0.5");
  };
  constexpr std::array kPast{"-5%,-60%", "50%,160%", "105%,160%", "105%,-60%", "50%,-60%", "-5%,160%"};
  std::vector<std::string> faults;
  for (std::size_t index = 0; index < dolls.size(); ++index) {
    ObjectInit* doll = WholeHouse::ById(dolls[index]);
    // What came down before may have taken her out of the tray; only what the tray keeps is tried.
    if (!doll || !doll->maybeSpecialLocationRx().value()) continue;
    const char* past = kPast[index % kPast.size()];
    openTheTrayFor(*doll);
    house.player.Do(fmt::format("down 0 {}/Trunk", Play::TargetName(doll->entity())));
    house.player.Do(fmt::format("move 0 {} in 0.1", past));
    house.player.Do("up 0");
    house.player.Do("wait 3");
    doll = WholeHouse::ById(dolls[index]);
    ASSERT_TRUE(doll) << dolls[index];
    const Vector3 at = doll->position();
    if (!doll->maybeSpecialLocationRx().value() &&
        (!floors.WallsAt(Vector2(at)) || floors.GetFloorByPosition(at.y) != storey)) {
      faults.push_back(fmt::format("{} let go at {} of the screen: at {:.2f},{:.2f}", dolls[index], past, at.x, at.y));
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, LetGoPastTheViewTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
