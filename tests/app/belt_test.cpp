// What a belt carries shows where it stops. Each doll and the robot stand in turn on the ground in front of the far end
// of each belt of the house, and the smallest thing in view is put on the belt's near end: once the belt, switched on,
// has carried it as far as it goes, it is seen, and so is what stands in front. At every shape of screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <tuple>

#include "engine/system/screen.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/devices/conveyor/conveyor_belt.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// For the belt to carry a thing from one end to the other, with time to spare.
constexpr float kCarrySeconds = 8;
/// Of a thing, what shows at least where it stops.
constexpr float kLeastSeen = 0.1f;

bool IsLooseThing(const ObjectInit& object) {
  return object.IsSnappedToSurface() && object.HasProperty<IDraggable>() && !object.HasProperty<ICharacter>() &&
         !object.doNotSort() && !dynamic_cast<const MovingRobotInit*>(&object) &&
         !object.maybeSpecialLocationRx().value();
}

bool StandsInFront(const ObjectInit& object) {
  return (object.HasProperty<ICharacter>() && object.HasProperty<IDraggable>()) ||
         dynamic_cast<const MovingRobotInit*>(&object) != nullptr;
}

ObjectInit* ObjectById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

/// The smallest loose thing in view, but what stands on the belt or in front of it.
ObjectInit* SmallestInView(const ObjectInit& belt, const ObjectInit& inFront) {
  ObjectInit* found = nullptr;
  const auto area = [](const ObjectInit& object) { return object.sortingData().size.x * object.sortingData().size.y; };
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object == &inFront || !IsLooseThing(*object) || Carrying::CarrierOf(*object) == &belt ||
        !Play::IsInView(object->entity()) || area(*object) == 0) {
      continue;
    }
    if (!found || area(*object) < area(*found)) found = object;
  }
  return found;
}

/// What went wrong, each with the belt and what stood in front of it.
std::vector<std::string> CarryInFrontOfEach(Play::Player& player, HeadlessApp& app, int& carried) {
  std::vector<std::string> faults;
  std::vector<std::string> belts;
  std::vector<std::string> standing;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetProperty<ConveyorBelt>() && object->GetProperty<ISurface>())
      belts.push_back(object->GetObjectId().text());
    if (StandsInFront(*object) && !object->maybeSpecialLocationRx().value())
      standing.push_back(object->GetObjectId().text());
  }
  for (const std::string& beltId : belts) {
    for (const std::string& standId : standing) {
      ObjectInit& belt = *ObjectById(beltId);
      const std::string beltName = Play::SteadyTargetName(belt.entity());
      player.Do("look " + beltName);
      player.Do("wait 0.5");
      const FloorManager& floors = WholeHouse::Floors();
      const Bounds top = belt.GetProperty<ISurface>()->cachedCollider().bounds();
      const float ground = floors.floor(floors.StoreyOf(belt.entity())).transform().position().y + 1;
      ObjectInit* stand = ObjectById(standId);
      if (!stand) continue;
      const std::string standName = Play::SteadyTargetName(stand->entity());
      // Before its right end, where the belt carries things to, and at its left end, which it carries them from.
      ScreenButtons::LetGoHere(*stand, {top.max().x - 0.5f, ground});
      player.Do(fmt::format("wait {}", kRestSeconds));
      ObjectInit* thing = SmallestInView(belt, *ObjectById(standId));
      if (!thing) continue;
      const std::string thingId = thing->GetObjectId().text();
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      ScreenButtons::LetGoAt(player, *thing, {top.min().x + thing->sortingData().size.x, top.max().y + 0.3f}, 0.1f);
      player.Do(fmt::format("wait {}", kRestSeconds));
      if (!(thing = ObjectById(thingId)) || Carrying::CarrierOf(*thing) != ObjectById(beltId)) continue;
      ++carried;
      player.Do("tap " + beltName + "Switch");
      app.Wait(kCarrySeconds);
      player.Do("tap " + beltName + "Switch");
      app.Wait(kRestSeconds);
      for (const auto& [id, name] : {std::pair(thingId, thingName), std::pair(standId, standName)}) {
        ObjectInit* each = ObjectById(id);
        const float seen = each ? Play::SeenShareOf(each->entity()) : 0;
        if (seen < kLeastSeen) {
          faults.push_back(fmt::format("{} carried on {} with {} in front: {} shows {:.0f}%, behind {}", thingName,
                                       beltName, standName, name, seen * 100,
                                       each ? fmt::format("{}", fmt::join(Play::HidersOf(each->entity()), ", ")) : ""));
        }
      }
      // Off the belt again, and out of the way of the next.
      for (const auto& [id, side] : {std::pair(thingId, -3.f), std::pair(standId, -6.f)}) {
        if (ObjectInit* each = ObjectById(id)) ScreenButtons::LetGoHere(*each, {top.min().x + side, ground});
        player.Do(fmt::format("wait {}", kRestSeconds));
      }
    }
  }
  return faults;
}

class BeltTest : public testing::TestWithParam<const char*> {};

TEST_P(BeltTest, WhatABeltCarriesShowsWhereItStopsWhereADollOrTheRobotStandsBeforeItsEnd) {
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  house.app.platform().screen().SetSize(ParseScreenSize(GetParam()));
  house.player.StartApp();
  house.player.Do("enter 0");
  house.player.Do(fmt::format("wait {}", kRestSeconds));
  int carried = 0;
  EXPECT_THAT(CarryInFrontOfEach(house.player, house.app, carried), testing::IsEmpty()) << GetParam();
  EXPECT_GT(carried, 0) << "no belt carried anything";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, BeltTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
