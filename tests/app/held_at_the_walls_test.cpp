// What a doll takes in her hand stays in the room: a doll let go against each wall of every room of a storey, in turn,
// holds out in either hand the widest thing of the house that a hand takes, and what she holds lies within the walls,
// also where the house is left as she comes down there, and entered again.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/hand_held.h"
#include "whole_house.h"

namespace Vozira {
namespace {

ObjectInit* ById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

/// The walls of each room of the storey, from left to right.
std::vector<Walls> RoomsOf(const FloorManager& floors, int storey) {
  const Floor::Borders& borders = floors.floor(storey).floorBorders();
  const float y = floors.floor(storey).transform().position().y + 1;
  std::vector<Walls> rooms;
  for (float x = borders.leftEnd->position().x; x < borders.rightEnd->position().x; x += 0.25f) {
    const Option<Walls> walls = floors.WallsAt({x, y});
    if (walls && (rooms.empty() || rooms.back().left != walls->left || rooms.back().right != walls->right)) {
      rooms.push_back(*walls);
    }
  }
  return rooms;
}

/// A storey.
class HeldAtTheWallsTest : public testing::TestWithParam<int> {};

TEST_P(HeldAtTheWallsTest, WhatADollHoldsAgainstAWallStaysInTheRoom) {
  const int storey = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::StartedApp house;
  house.player.Do(fmt::format("enter {}", storey));
  house.player.Do("wait 2");
  const FloorManager& floors = WholeHouse::Floors();
  std::vector<std::string> dolls;
  std::string widest;
  float width = 0;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->maybeSpecialLocationRx().value()) continue;
    if (object->HasProperty<ICharacter>() && object->IsSnappedToSurface())
      dolls.push_back(object->GetObjectId().text());
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    if (item && item->handHeldType() == HandHeldType::HandHeld && !item->GetHoldAnimations().empty() &&
        object->sortingData().size.x > width && object->sortingData().size.x <= 2.5f) {
      widest = object->GetObjectId().text();
      width = object->sortingData().size.x;
    }
  }
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(widest.empty());
  std::vector<std::string> faults;
  int held = 0;
  const float foot = floors.floor(storey).transform().position().y;
  const std::vector<Walls> rooms = RoomsOf(floors, storey);
  std::size_t turn = 0;
  for (const Walls& room : rooms) {
    const std::string& id = dolls[turn++ % dolls.size()];
    for (const bool isAtTheRight : {false, true}) {
      for (const bool isLeftHand : {true, false}) {
        ObjectInit* doll = ById(id);
        ObjectInit* thing = ById(widest);
        if (!doll || !thing) continue;
        // Let go with her foot at the wall, above the floor, she lands as close to it as she fits.
        doll->LeaveCarrier(true);
        const float x = (isAtTheRight ? room.right - 0.01f : room.left + 0.01f) - doll->sortingData().bottomOffset.x;
        doll->transform().SetPosition({x, foot + 1.5f, doll->position().z});
        Carrying::LetFall(*doll, true);
        house.player.Do("wait 1");
        thing->LeaveCarrier(true);
        doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
        house.player.Do("wait 3");
        if (!(doll = ById(id)) || !(thing = ById(widest)) || WholeHouse::HolderOf(*thing) != id) continue;
        // A restart makes the house anew, so what belongs to it is looked up again.
        const Option<Walls> landed =
            WholeHouse::Floors().WallsAt(Vector2(doll->position()) + doll->sortingData().bottomOffset);
        // Where she comes down on something beyond the room, such as the lift, that is another case.
        if (!landed || landed->left != room.left || landed->right != room.right) continue;
        ++held;
        const auto check = [&](std::string_view when, const Walls& within) {
          if (!(thing = ById(widest))) return;
          const float thingFoot = thing->position().x + thing->sortingData().bottomOffset.x;
          const auto [toLeft, toRight] = ReachAroundFoot(*thing);
          const float slack = 0.05f;
          if (thingFoot - toLeft < within.left - slack || thingFoot + toRight > within.right + slack) {
            faults.push_back(
                fmt::format("{} at the {} wall ({:.2f} to {:.2f}) {} {} in her {} hand at {:.2f} to {:.2f}", id,
                            isAtTheRight ? "right" : "left", within.left, within.right, when, widest,
                            isLeftHand ? "left" : "right", thingFoot - toLeft, thingFoot + toRight));
          }
        };
        check("takes", room);
        // And let go at the same wall again with it in her hand.
        doll->LeaveCarrier(true);
        doll->transform().SetPosition({x, foot + 1.5f, doll->position().z});
        Carrying::LetFall(*doll, true);
        house.player.Do("wait 1");
        if ((doll = ById(id)) && (thing = ById(widest)) && WholeHouse::HolderOf(*thing) == id)
          check("lands with", room);
        // And let go there with it once more, as the house is left before she has stepped in: so she is saved, and
        // she holds it within the walls once the house is entered again.
        if (!isLeftHand || !(doll = ById(id)) || !(thing = ById(widest)) || WholeHouse::HolderOf(*thing) != id)
          continue;
        doll->LeaveCarrier(true);
        doll->transform().SetPosition({x, foot + 1.5f, doll->position().z});
        Carrying::LetFall(*doll, true);
        house.player.Do("restart");
        house.player.Do(fmt::format("enter {}", storey));
        house.player.Do("wait 1");
        if (!(doll = ById(id)) || !(thing = ById(widest)) || WholeHouse::HolderOf(*thing) != id) continue;
        // Within the walls of the room that she stands in then.
        if (const Option<Walls> now =
                WholeHouse::Floors().WallsAt(Vector2(doll->position()) + doll->sortingData().bottomOffset)) {
          check("is saved, let go with", *now);
        } else {
          faults.push_back(
              fmt::format("{} is saved at the {} wall of {:.2f} to {:.2f}, and stands in no room after a "
                          "restart",
                          id, isAtTheRight ? "right" : "left", room.left, room.right));
        }
      }
    }
  }
  EXPECT_GT(held, 0);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStorey, HeldAtTheWallsTest, testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace Vozira
