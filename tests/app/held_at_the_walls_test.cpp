// What a doll takes in her hand stays in the room and in sight: a doll let go against each wall of every room of a
// storey, in turn, holds out in either hand the widest thing of the house that a hand takes, and what she holds lies
// within the walls, also where the house is left as she comes down there, and entered again. And at every shape of
// screen, dolls let go in turn at points all along each storey's ground, just behind and just in front of each piece of
// furniture there and over each shelf and table, each given there the biggest thing that a hand takes, in either hand,
// and let go there again with it: where she comes to rest, she and what she holds show, and so does every thing that
// showed behind her. And all along each storey's ground, the smallest thing that a hand takes lies at the back, and a
// doll comes down in front of it with what she was given last, and is given another thing there: it and what she holds
// show. And a doll with a thing in her hand, with another thing come down behind her since, is where a load finds her,
// with all the rest of her storey. And a doll whom a finger carried to just in front of a small thing, alone, with a
// hat or with the thing let go in the same frame, leaves it in sight once she stands. And so does a big holder, as the
// basket, a chair or the treadmill, put down in front of a small thing or with one let go behind it. And a doll seated
// on a chair against either wall of every room, or on any furniture that seats or lays a doll, facing either way, holds
// and wears what she is given there within the walls and in sight, and stays seated, also after a load, and after one
// that catches her chair at any moment of its fall, and what showed in the room of her seat before she was seated
// there, where the chair may step in from the wall with her, still shows. And a doll put beside one seated with a thing
// in her hand and a hat, all along a sofa and on each seat near hers, hides nothing that the seated one holds or wears.
// And a doll given a thing at a wall as the view leaves her storey, who steps in from the wall while nobody sees her,
// leaves in sight what she comes to stand in front of, once the view is back. And a chair that a finger carries, with a
// doll seated on it against a wall who is given a big hat, steps in with her, and what it comes to stand in front of
// shows, as do the chair, she and what she holds and wears, also where the view leaves the storey meanwhile.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <map>
#include <span>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/system/screen.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"

#include "game/characters/character_init.h"
#include "game/characters/headgear.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "game/toys/football.h"
#include "game/world/camera_controller.h"
#include "game/world/culling.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

ObjectInit* ById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

using WholeHouse::DollsOn;
using WholeHouse::LetFallAt;
using WholeHouse::RoomsOf;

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
        house.player.Do("wait 2");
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

/// Of what a touch takes it by, what must show with nothing over it for it to be seen at all.
constexpr float kPartlySeen = 0.1f;
/// Of what a touch takes a thing by, what a doll who comes down in front of it leaves in sight at least, where there is
/// room: a third, as the grid of a look measures it.
constexpr float kMostlySeen = 0.25f;
/// Units that a thing may have moved and still lie where it lay.
constexpr float kStill = 0.02f;
/// Units that what a doll holds or wears rises and falls with her breath.
constexpr float kBreath = 0.1f;
/// Between the points along a storey's ground, and how far behind or in front of a piece of furniture's foot.
constexpr float kAlongTheGround = 1.5f;
constexpr float kBesideTheFoot = 0.3f;

/// The biggest thing of the house that a hand holds, no wider than a room's narrowest stretch, or the smallest but for
/// `besides` and a ball, which rolls off a doll who comes down on it.
std::string BiggestHandHeld(bool isSmallest = false, std::string_view besides = {}) {
  std::string biggest;
  float area = isSmallest ? kInfinity : 0;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    const Vector3 size = object->sortingData().size;
    if (item && item->handHeldType() == HandHeldType::HandHeld && !item->GetHoldAnimations().empty() &&
        !object->maybeSpecialLocationRx().value() && size.x * size.y > 0 && (size.x * size.y > area) != isSmallest &&
        size.x <= 2.5f && object->GetObjectId().text() != besides &&
        !(isSmallest && dynamic_cast<const FootballInit*>(object))) {
      biggest = object->GetObjectId().text();
      area = size.x * size.y;
    }
  }
  return biggest;
}

/// The id of the house's bobble hat, or "".
std::string BobbleHat() {
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text().find("bobble_hat") != std::string::npos) return object->GetObjectId().text();
  }
  return "";
}

/// Where each doll's foot is let go on the storey: along its ground, just behind and in front of the foot of each
/// piece of furniture on it, and just above the middle of each other surface.
std::vector<Vector2> SpotsOf(int storey) {
  const FloorManager& floors = WholeHouse::Floors();
  const ISurface* ground = floors.groundOf(storey);
  std::vector<Vector2> spots;
  if (!ground) return spots;
  const Bounds floor = ground->cachedCollider().bounds();
  const auto isOnTheGround = [&](Vector2 at) { return ground->cachedCollider().OverlapPoint(at); };
  for (float x = floor.min().x + kAlongTheGround / 2; x < floor.max().x; x += kAlongTheGround) {
    if (const Vector2 at(x, floor.center.y); isOnTheGround(at)) spots.push_back(at);
  }
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (floors.StoreyOf(object->entity()) != storey || !object->entity().activeInHierarchy() ||
        object->maybeSpecialLocationRx().value()) {
      continue;
    }
    if (const auto* surface = object->GetProperty<ISurface>()) {
      const Collider& top = surface->cachedCollider();
      if (surface != ground && surface->IsActive() && top.isActiveAndEnabled()) {
        spots.emplace_back(top.bounds().center.x, top.bounds().max().y + 0.5f);
      }
    }
    // What a finger carries is no furniture.
    if (object->HasProperty<IDraggable>()) continue;
    const Vector2 foot = object->sortingPosition();
    for (const float dy : {kBesideTheFoot, -kBesideTheFoot}) {
      if (const Vector2 at(foot.x, foot.y + dy); isOnTheGround(at)) spots.push_back(at);
    }
  }
  return spots;
}

/// Where each thing of the storey lies that shows in view, by its id.
std::map<std::string, Vector3> ShownThings(int storey) {
  std::map<std::string, Vector3> shown;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->HasProperty<IDraggable>() || object->maybeSpecialLocationRx().value() ||
        !object->entity().activeInHierarchy() || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
        !Play::IsInView(object->entity()) ||
        Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object)) == 0) {
      continue;
    }
    shown[object->GetObjectId().text()] = object->position();
  }
  return shown;
}

/// Brings her into view as far as the storey lets the view go, and lets the view settle: what is out of view there is
/// not judged.
void LookAt(Play::Player& player, const ObjectInit& doll) {
  try {
    player.Do("look " + Play::SteadyTargetName(doll.entity()));
  } catch (const Play::ScriptError&) {
  }
  player.Do("wait 1");
}

/// The doll, what she holds of the item, and whatever showed before and lies still, show where the view finds her: a
/// fault, told with `where`, for each that does not.
void SeenWithWhatShowed(const std::string& id, const std::string& item, const std::map<std::string, Vector3>& shown,
                        const std::string& where, std::vector<std::string>& faults) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const std::string each = object->GetObjectId().text();
    const bool isHers = each == id || (each == item && WholeHouse::HolderOf(*object) == id);
    const auto was = shown.find(each);
    if (!isHers && (was == shown.end() || Distance(was->second, object->position()) > kStill)) continue;
    if (!object->entity().activeInHierarchy() || !Play::IsInView(object->entity())) continue;
    const float seen = Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object));
    if (isHers ? seen < kPartlySeen : seen == 0) {
      faults.push_back(
          fmt::format("{}: `{}` is hidden at {:.2f},{:.2f}, behind {}", where, Play::SteadyTargetName(object->entity()),
                      object->position().x, object->position().y,
                      fmt::join(Play::HidersOf(object->entity(), WholeHouse::DoorsAround(*object)), ", ")));
    }
  }
}

/// A shape of screen, and a storey.
class HeldInSightTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(HeldInSightTest, ADollAndWhatSheHoldsAndWhatSheStandsInFrontOfAreSeenWhereSheComesToRest) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const std::vector<std::string> dolls = DollsOn(storey);
  const std::string biggest = BiggestHandHeld();
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(biggest.empty());
  std::vector<std::string> faults;
  int judged = 0;
  std::size_t turn = 0;
  for (const Vector2& spot : SpotsOf(storey)) {
    const std::string& id = dolls[turn % dolls.size()];
    const bool isLeftHand = turn++ % 2 == 0;
    ObjectInit* doll = ById(id);
    if (!doll) continue;
    const std::string name = Play::SteadyTargetName(doll->entity());
    const auto letGo = [&] {
      if (!(doll = ById(id))) return false;
      LetFallAt(*doll, spot);
      house.player.Do("wait 1");
      return (doll = ById(id)) != nullptr;
    };
    // Seen, with what she holds, and nothing hidden that showed and lay still: judged where the view finds her.
    const auto check = [&](const std::map<std::string, Vector3>& shown, std::string_view when) {
      if (!(doll = ById(id)) || !doll->IsSnappedToSurface()) return;
      const std::string where = fmt::format("storey {}: `{}` let go at {:.2f},{:.2f} {} `{}` in her {} hand", storey,
                                            name, spot.x, spot.y, when, biggest, isLeftHand ? "left" : "right");
      LookAt(house.player, *doll);
      if (!(doll = ById(id))) return;
      ++judged;
      SeenWithWhatShowed(id, biggest, shown, where, faults);
    };
    if (!letGo()) continue;
    LookAt(house.player, *doll);
    ObjectInit* thing = ById(biggest);
    if (!(doll = ById(id)) || !thing) continue;
    std::map<std::string, Vector3> shown = ShownThings(storey);
    thing->LeaveCarrier(true);
    doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
    house.player.Do("wait 1.5");
    if (!(thing = ById(biggest)) || WholeHouse::HolderOf(*thing) != id) continue;
    check(shown, "takes");
    shown = ShownThings(storey);
    if (letGo()) check(shown, "lands with");
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, HeldInSightTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// Where each thing of the storey stands, and what carries it, by id: but for what moves while nothing is touched, such
/// as the fish in its bowl, which the frames of a load move on.
std::map<std::string, std::pair<Vector3, std::string>> StillThingsOf(WholeHouse::PlayedApp& house, int storey) {
  const auto take = [storey] {
    std::map<std::string, std::pair<Vector3, std::string>> places;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->maybeSpecialLocationRx().value() || WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
        continue;
      }
      places[object->GetObjectId().text()] = {object->position(), WholeHouse::HolderOf(*object)};
    }
    return places;
  };
  const auto was = take();
  house.player.Do("wait 0.5");
  auto still = take();
  std::erase_if(still, [&was](const auto& each) {
    const auto before = was.find(each.first);
    return before == was.end() || Distance(before->second.first, each.second.first) > kStill;
  });
  return still;
}

/// Whether a doll holds or wears it, which rises and falls with her breath.
bool IsWithADoll(const ObjectInit& object) {
  const ObjectInit* carrier = ById(WholeHouse::HolderOf(object));
  return carrier && carrier->HasProperty<ICharacter>();
}

/// A shape of screen, and a storey.
class LoadedInSightTest : public HeldInSightTest {};

// A load puts every doll back where she was saved, and what she holds in her hand, also where something came down
// behind her since she took it: each doll of the storey is given the smallest thing that a hand takes, and then the
// biggest and the smallest other thing in view, in turn, come down just behind her foot, to the left, behind it and to
// the right; each time the house is left and entered again, with the view where it was.
TEST_P(LoadedInSightTest, ADollWithAThingInHerHandIsWhereTheLoadFindsHer) {
  const auto [size, storey] = GetParam();
  constexpr std::array kBehindHerFoot{Vector2(-0.4f, 0.15f), Vector2(0, 0.4f), Vector2(0.4f, 0.4f)};
  /// Seconds after a load in which a doll with a thing in her hand would step in from a wall.
  constexpr float kSettleSeconds = 2;
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const std::vector<std::string> dolls = DollsOn(storey);
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  std::vector<std::string> faults;
  int loads = 0;
  for (const std::string& id : dolls) {
    for (const bool isBiggest : {true, false}) {
      for (const Vector2& behind : kBehindHerFoot) {
        ObjectInit* doll = ById(id);
        if (!doll || !doll->IsSnappedToSurface()) continue;
        LookAt(house.player, *doll);
        const std::string item = BiggestHandHeld(true);
        ObjectInit* thing = ById(item);
        if (!(doll = ById(id)) || !thing || !Play::IsInView(doll->entity())) continue;
        if (WholeHouse::HolderOf(*thing) != id) {
          thing->LeaveCarrier(true);
          doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), false, false);
          house.player.Do("wait 2");
        }
        ObjectInit* other = nullptr;
        for (ObjectInit* object : WholeHouse::AllObjects()) {
          const Vector3 box = object->sortingData().size;
          if (!object->IsSnappedToSurface() || !object->HasProperty<IDraggable>() ||
              object->HasProperty<ICharacter>() || object->maybeSpecialLocationRx().value() ||
              object->GetThisAndAllSnappedObjects().size() > 1 || WholeHouse::HolderOf(*object) == id ||
              !object->entity().activeInHierarchy() || !Play::IsInView(object->entity()) || box.x * box.y <= 0) {
            continue;
          }
          const Vector3 least = other ? other->sortingData().size : Vector3(0);
          if (!other || (box.x * box.y > least.x * least.y) == isBiggest) other = object;
        }
        if (!(doll = ById(id)) || !other) continue;
        const std::string otherId = other->GetObjectId().text();
        const Vector2 foot = Vector2(doll->position()) + doll->sortingData().bottomOffset + behind;
        LetFallAt(*other, foot);
        house.player.Do("wait 2");
        const auto placed = StillThingsOf(house, storey);
        const float view = WholeHouse::Camera().transform().position().x;
        house.player.Do("tap HomeButton");
        house.player.Do(fmt::format("until tappable Storey{}Left", storey));
        house.player.Do(fmt::format("enter {}", storey));
        CameraController& camera = WholeHouse::Camera();
        Spawn(camera.lifetime(), camera.SwitchFloor(WholeHouse::Floors().floor(storey), true, FloorPosition(view)));
        house.player.Do(fmt::format("wait {}", kSettleSeconds));
        ++loads;
        for (const auto& [each, place] : placed) {
          const ObjectInit* object = ById(each);
          const std::string what = fmt::format("storey {}: `{}` with `{}` in her hand, `{}` come down behind her",
                                               storey, id, item, otherId);
          if (!object) {
            faults.push_back(fmt::format("{}: `{}` is gone", what, each));
          } else if (WholeHouse::HolderOf(*object) != place.second ||
                     Distance(Vector2(object->position()), Vector2(place.first)) >
                         (IsWithADoll(*object) ? kBreath : kStill)) {
            faults.push_back(
                fmt::format("{}: `{}` moved in the load from {:.2f},{:.2f} in `{}` to {:.2f},{:.2f} in `{}`", what,
                            each, place.first.x, place.first.y, place.second, object->position().x,
                            object->position().y, WholeHouse::HolderOf(*object)));
          }
        }
      }
    }
  }
  EXPECT_GT(loads, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, LoadedInSightTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// A shape of screen, and a storey.
class InFrontInSightTest : public HeldInSightTest {};

TEST_P(InFrontInSightTest, WhatLiesAtTheBackOfTheGroundShowsBehindADollWhoComesDownOrTakesAThingInFrontOfIt) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const ISurface* ground = WholeHouse::Floors().groundOf(storey);
  ASSERT_TRUE(ground);
  const std::vector<std::string> dolls = DollsOn(storey);
  // Behind her the smallest thing that a hand holds, and in her hand in turn the biggest and the next smallest.
  const std::string small = BiggestHandHeld(true);
  const std::array<std::string, 2> given{BiggestHandHeld(), BiggestHandHeld(true, small)};
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(given[0].empty() || given[1].empty() || small.empty());
  const Collider& floor = ground->cachedCollider();
  const Bounds bounds = floor.bounds();
  std::vector<std::string> faults;
  int judged = 0;
  std::size_t turn = 0;
  for (float x = bounds.min().x + kAlongTheGround / 2; x < bounds.max().x; x += kAlongTheGround) {
    const Vector2 back(x, bounds.max().y - kBesideTheFoot / 3);
    if (!floor.OverlapPoint(back) || !floor.OverlapPoint({x, bounds.min().y + kBesideTheFoot / 3})) continue;
    const std::string& id = dolls[turn % dolls.size()];
    const std::string& item = given[turn / dolls.size() % given.size()];
    const bool isLeftHand = turn++ % 2 == 0;
    ObjectInit* thing = ById(small);
    if (!thing) continue;
    LetFallAt(*thing, back);
    house.player.Do("wait 0.5");
    if (!(thing = ById(small))) continue;
    const Vector2 rests = thing->sortingPosition();
    // Seen, and what she holds too, where the view finds her: judged with the view at rest.
    const auto check = [&](std::string_view when) {
      ObjectInit* doll = ById(id);
      if (!doll || !doll->IsSnappedToSurface()) return;
      LookAt(house.player, *doll);
      if (!(doll = ById(id))) return;
      ++judged;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        const std::string each = object->GetObjectId().text();
        const bool isHers = each == item && WholeHouse::HolderOf(*object) == id;
        if ((each != small && !isHers) || !object->entity().activeInHierarchy() || !Play::IsInView(object->entity())) {
          continue;
        }
        const float seen = Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object));
        if (isHers ? seen < kPartlySeen : seen == 0) {
          faults.push_back(fmt::format(
              "storey {}: `{}` {} `{}` in her {} hand in front of `{}` at {:.2f},{:.2f}: `{}` is hidden at "
              "{:.2f},{:.2f}, behind {}",
              storey, Play::SteadyTargetName(doll->entity()), when, item, isLeftHand ? "left" : "right", small, rests.x,
              rests.y, Play::SteadyTargetName(object->entity()), object->position().x, object->position().y,
              fmt::join(Play::HidersOf(object->entity(), WholeHouse::DoorsAround(*object)), ", ")));
        }
      }
    };
    // She comes down in front of it, with what she was given last.
    ObjectInit* doll = ById(id);
    if (!doll) continue;
    LetFallAt(*doll, {rests.x, bounds.min().y + kBesideTheFoot / 3}, false);
    house.player.Do("wait 1.5");
    check("comes down with");
    // And takes a thing there.
    ObjectInit* taken = ById(item);
    if (!(doll = ById(id)) || !taken || !doll->IsSnappedToSurface()) continue;
    taken->LeaveCarrier(true);
    doll->GetProperty<ICharacter>()->HoldInHand(*taken->GetProperty<IHandHeld>(), isLeftHand, false);
    house.player.Do("wait 1.5");
    if ((taken = ById(item)) && WholeHouse::HolderOf(*taken) == id) check("takes");
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// The tops of the storey's furniture, which stand still, but for its ground, with the foot of what each is part of.
std::vector<std::pair<Bounds, Vector2>> TopsOf(int storey, const ISurface* ground) {
  std::vector<std::pair<Bounds, Vector2>> tops;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* surface = object->GetProperty<ISurface>();
    if (!surface || surface == ground || !surface->IsActive() || !surface->cachedCollider().isActiveAndEnabled() ||
        WholeHouse::Floors().StoreyOf(object->entity()) != storey || object->maybeSpecialLocationRx().value() ||
        object->HasProperty<IDraggable>()) {
      continue;
    }
    tops.emplace_back(surface->cachedCollider().bounds(), object->sortingPosition());
  }
  return tops;
}

// A doll whom a finger has just taken up is still coming into the pose of one carried, with her legs and arms
// hanging, and she comes to stand where she is let go. The smallest thing that a hand holds lies on each table, shelf
// and desk of the storey, and at the back of its ground, and a finger takes up a doll beside it and lets her go a
// moment later in front of it: where she stands, it shows.
TEST_P(InFrontInSightTest, WhatADollIsLetGoInFrontOfAMomentAfterAFingerTookHerUpShowsWhereSheStands) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const ISurface* ground = WholeHouse::Floors().groundOf(storey);
  ASSERT_TRUE(ground);
  const std::vector<std::string> dolls = DollsOn(storey);
  const std::string small = BiggestHandHeld(true);
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(small.empty());
  const Collider& floor = ground->cachedCollider();
  const Bounds bounds = floor.bounds();
  // Where the thing lies, and where her foot is let go in front of it.
  std::vector<std::pair<Vector2, Vector2>> places;
  for (float x = bounds.min().x + kAlongTheGround / 2; x < bounds.max().x; x += kAlongTheGround) {
    places.emplace_back(Vector2(x, bounds.max().y - kBesideTheFoot / 3), Vector2(x, bounds.min().y + kBesideTheFoot));
  }
  for (const auto& [top, foot] : TopsOf(storey, ground)) {
    places.emplace_back(Vector2(top.center.x, top.max().y), Vector2(top.center.x, foot.y - kBesideTheFoot));
  }
  std::vector<std::string> faults;
  int judged = 0;
  std::size_t turn = 0;
  for (const auto& [at, front] : places) {
    if (!floor.OverlapPoint(front)) continue;
    const std::string& id = dolls[turn++ % dolls.size()];
    ObjectInit* thing = ById(small);
    ObjectInit* doll = ById(id);
    if (!thing || !doll) continue;
    LetFallAt(*thing, at);
    // She stands beside it first, where a finger finds her in the same view.
    LetFallAt(*doll, {std::clamp(front.x + 2.5f, bounds.min().x + 1, bounds.max().x - 1), front.y});
    house.player.Do("wait 1");
    if (!(thing = ById(small)) || !(doll = ById(id)) || !doll->IsSnappedToSurface()) continue;
    LookAt(house.player, *thing);
    if (!(thing = ById(small)) || !(doll = ById(id)) || !thing->entity().activeInHierarchy() ||
        !Play::IsInView(thing->entity()) || !Play::IsInView(doll->entity()) ||
        Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) == 0) {
      continue;
    }
    const Vector2 rests = thing->sortingPosition();
    // Taken by her tummy, and let go a moment later with her foot over the ground in front of it.
    const std::string name = Play::SteadyTargetName(doll->entity());
    const Vector2 tummy(Play::WorldPointOf(*Play::FindEntities(name + "/Trunk").front()));
    const Vector2 foot = Vector2(doll->position()) + doll->sortingData().bottomOffset;
    const Vector2 to =
        Vector2(rests.x, front.y) + (tummy - foot) - Vector2(Play::WorldPointOf(const_cast<Entity&>(thing->entity())));
    const std::string where =
        fmt::format("storey {}: `{}` let go a moment after she was taken up, in front of `{}` at {:.2f},{:.2f}", storey,
                    name, small, rests.x, rests.y);
    if (!WholeHouse::TryLines(
            house.player,
            {fmt::format("down 0 {}/Trunk", name),
             fmt::format("move 0 {}@{:.2f},{:.2f} in 0.1", Play::SteadyTargetName(thing->entity()), to.x, to.y), "up 0",
             "wait 2"},
            where, faults, 1)) {
      continue;
    }
    if (!(thing = ById(small)) || !(doll = ById(id)) || !doll->IsSnappedToSurface()) continue;
    LookAt(house.player, *doll);
    if (!(thing = ById(small)) || !thing->entity().activeInHierarchy() || !Play::IsInView(thing->entity())) continue;
    ++judged;
    if (Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) == 0) {
      faults.push_back(fmt::format("{}: she stands at {:.2f},{:.2f}, and it is hidden at {:.2f},{:.2f}, behind {}",
                                   where, doll->position().x, doll->position().y, thing->position().x,
                                   thing->position().y,
                                   fmt::join(Play::HidersOf(thing->entity(), WholeHouse::DoorsAround(*thing)), ", ")));
    }
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// Whether it seats or lays a doll, as a chair, a bed or the treadmill.
bool SeatsDolls(const ObjectInit& object) {
  const auto* holder = object.GetProperty<ICustomSnapperHolder>();
  return holder && !object.HasProperty<ICharacter>() &&
         std::ranges::any_of(holder->GetSnapTypes(), [](const HolderSnapType& type) {
           return std::holds_alternative<CharacterHolderType>(type);
         });
}

/// A shape of screen, a storey, and which part of the storey's seatings.
using SeatingCase = std::tuple<const char*, int, std::size_t>;
class SeatedAtTheWallsTest : public testing::TestWithParam<SeatingCase> {};

/// In how many parts the seatings of each storey are played, each part a case of its own, which takes every so many of
/// them: a storey of many rooms, where a finger's chair is put against each of their walls, takes long to play whole;
/// and the street's van has its bed and its driver's seat played apart, so that the driver sits there with nobody on
/// the bed, and the van drives off with her and brings her home.
constexpr std::array<std::size_t, 4> kSeatingParts{2, 6, 1, 1};

std::vector<SeatingCase> SeatingCases() {
  std::vector<SeatingCase> cases;
  for (const char* size : {"1024x768", "1280x720", "2520x1080"}) {
    for (int storey = 0; storey < static_cast<int>(kSeatingParts.size()); ++storey) {
      for (std::size_t part = 0; part < kSeatingParts[storey]; ++part) cases.emplace_back(size, storey, part);
    }
  }
  return cases;
}

/// Seconds after a finger lets go of a chair at which the house is left, from its first frame to when it stands.
constexpr std::array kMomentsOfAFall{0.f, 0.05f, 0.1f, 0.2f, 0.3f, 0.45f, 0.7f};

// Every holder that seats or lays a doll, a finger's chair put against either wall of every room of the storey, the
// furniture where it stands: a doll of the storey, facing either way, is seated on it with the widest or the least
// thing that a hand takes in either hand, is given the other in her other hand and a hat, the house is left and entered
// again, and the chair is put down against the same wall again with her on it. What she holds and wears lies within the
// walls of the room of her seat and shows, and she still sits where she was seated.
TEST_P(SeatedAtTheWallsTest, WhatASeatedDollHoldsAndWearsStaysInTheRoomAndInSight) {
  const auto [size, storey, part] = GetParam();
  constexpr float kSlack = 0.05f;
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const std::vector<std::string> dolls = DollsOn(storey);
  const std::array<std::string, 2> things{BiggestHandHeld(), BiggestHandHeld(true)};
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(things[0].empty() || things[1].empty());
  const std::string hat = BobbleHat();
  // The holders, and where a finger puts down those that it carries: their foot against each wall.
  struct Seating {
    std::string holder;
    Option<float> foot;
  };
  std::vector<Seating> seatings;
  const float ground = WholeHouse::Floors().floor(storey).transform().position().y;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!SeatsDolls(*object) || object->maybeSpecialLocationRx().value()) continue;
    const std::string id = object->GetObjectId().text();
    if (Carrying::OwnDraggable(*object) && object->IsSnappedToSurface()) {
      for (const Walls& room : RoomsOf(WholeHouse::Floors(), storey)) {
        seatings.push_back({id, room.left + 0.01f});
        seatings.push_back({id, room.right - 0.01f});
      }
    } else if (WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      seatings.push_back({id, None});
    }
  }
  // Each part has seatings of its own.
  const std::size_t parts = kSeatingParts.at(storey);
  ASSERT_GE(seatings.size(), parts);
  std::vector<std::string> faults;
  int judged = 0;
  std::size_t turn = 0;
  for (std::size_t each = 0; each < seatings.size(); ++each) {
    const Seating& seating = seatings[each];
    // The other parts' seatings still count their turns, so that hands, things and dolls go round as over the storey.
    if (each % parts != part) {
      ++turn;
      continue;
    }
    const bool isLeftHand = turn % 2 == 0;
    const bool isFlipped = turn / 2 % 2 == 1;
    const std::string& first = things[turn / 4 % 2];
    const std::string& second = things[1 - turn / 4 % 2];
    // What the tray has taken, from over the chest's button, the tray keeps.
    ObjectInit* seat = ById(seating.holder);
    if (!seat || seat->maybeSpecialLocationRx().value()) continue;
    // A doll whom it seats.
    std::string id;
    for (std::size_t each = 0; each < dolls.size() && id.empty(); ++each) {
      const ObjectInit* doll = ById(dolls[(turn + each) % dolls.size()]);
      const auto* snapper = doll ? doll->GetProperty<ICustomSnapper>() : nullptr;
      if (snapper && !doll->maybeSpecialLocationRx().value() && !Carrying::IsOrRestsOn(*seat, *doll) &&
          SnapTypes::TryInteractSnapTypes(seat->GetProperty<ICustomSnapperHolder>()->GetSnapTypes(),
                                          snapper->GetSnapTypes())) {
        id = doll->GetObjectId().text();
      }
    }
    ++turn;
    if (id.empty()) continue;
    const auto putDown = [&] {
      if (!seating.foot || !(seat = ById(seating.holder))) return;
      seat->LeaveCarrier(true);
      const float x = *seating.foot - seat->sortingData().bottomOffset.x;
      seat->transform().SetPosition({x, ground + 1.5f, seat->position().z});
      Carrying::LetFall(*seat, false);
    };
    putDown();
    house.player.Do("wait 1");
    // Let go over the chest's button, it goes into the tray.
    if (!(seat = ById(seating.holder)) || seat->maybeSpecialLocationRx().value()) continue;
    const Option<Walls> room =
        WholeHouse::Floors().WallsAt(Vector2(seat->position()) + seat->sortingData().bottomOffset);
    // Where it comes down beyond the room, such as in the lift, that is another case.
    if (!room || (seating.foot && (*seating.foot < room->left || *seating.foot > room->right))) continue;
    const std::string name = Play::SteadyTargetName(seat->entity());
    const std::string where =
        fmt::format("storey {}: `{}` at {:.2f},{:.2f} in the room of {:.2f} to {:.2f}, facing {}", storey, name,
                    seat->position().x, seat->position().y, room->left, room->right, isFlipped ? "left" : "right");
    ObjectInit* doll = ById(id);
    ObjectInit* thing = ById(first);
    if (!doll || !thing) continue;
    // What shows before she is seated there, which the seat may step in over with her.
    const std::map<std::string, Vector3> shown = ShownThings(storey);
    // She holds the first thing as she is seated.
    doll->LeaveCarrier(true);
    const Vector3 middle = Play::WorldPointOf(seat->entity());
    doll->transform().SetPosition({middle.x, middle.y, doll->position().z});
    if (auto* draggable = doll->GetProperty<IDraggable>()) draggable->ForceFlip(isFlipped);
    if (auto* draggable = Carrying::OwnDraggable(*seat)) draggable->ForceFlip(isFlipped);
    thing->LeaveCarrier(true);
    doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
    house.player.Do("wait 0.5");
    if (!(doll = ById(id)) || !(seat = ById(seating.holder))) continue;
    if (!TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false)) continue;
    house.player.Do("wait 2");
    if (!(doll = ById(id)) || WholeHouse::HolderOf(*doll) != seating.holder) continue;
    const auto check = [&](std::string_view when) {
      // With a driver seated and its doors shut the van drives off, her with it, and brings her home: she is judged
      // there, in view, also where it has driven off again meanwhile.
      WholeHouse::WaitForTheVans(house.player);
      if ((doll = ById(id))) LookAt(house.player, *doll);
      WholeHouse::WaitForTheVans(house.player);
      if (!(doll = ById(id)) || !(seat = ById(seating.holder)) || seat->maybeSpecialLocationRx().value()) return;
      const std::string how = fmt::format("{}: `{}` {}", where, Play::SteadyTargetName(doll->entity()), when);
      if (WholeHouse::HolderOf(*doll) != seating.holder) {
        faults.push_back(fmt::format("{}, and sits on it no more: she is at {:.2f},{:.2f} in `{}`", how,
                                     doll->position().x, doll->position().y, WholeHouse::HolderOf(*doll)));
        return;
      }
      const Option<Walls> now =
          WholeHouse::Floors().WallsAt(Vector2(seat->position()) + seat->sortingData().bottomOffset);
      if (!now) {
        faults.push_back(fmt::format("{}, and her seat stands in no room at {:.2f},{:.2f}", how, seat->position().x,
                                     seat->position().y));
        return;
      }
      ++judged;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        if (WholeHouse::HolderOf(*object) != id || !object->entity().activeInHierarchy()) continue;
        const float foot = object->position().x + object->sortingData().bottomOffset.x;
        const auto [toLeft, toRight] = ReachAroundFoot(*object);
        const std::string what = Play::SteadyTargetName(object->entity());
        if (foot - toLeft < now->left - kSlack || foot + toRight > now->right + kSlack) {
          faults.push_back(fmt::format("{}: `{}` reaches {:.2f} to {:.2f}, past the walls of {:.2f} to {:.2f}", how,
                                       what, foot - toLeft, foot + toRight, now->left, now->right));
        } else if (Play::IsInView(object->entity()) &&
                   Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object)) == 0) {
          faults.push_back(fmt::format(
              "{}: `{}` is hidden at {:.2f},{:.2f}, behind {}", how, what, object->position().x, object->position().y,
              fmt::join(Play::HidersOf(object->entity(), WholeHouse::DoorsAround(*object)), ", ")));
        }
      }
      // What showed and lies where it lay is not hidden by her seat, come in from the wall with her.
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        const auto was = shown.find(object->GetObjectId().text());
        if (was == shown.end() || Distance(was->second, object->position()) > kSlack ||
            Carrying::IsOrRestsOn(*object, *seat) || !object->entity().activeInHierarchy() ||
            !Play::IsInView(object->entity()) ||
            Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object)) > 0) {
          continue;
        }
        faults.push_back(
            fmt::format("{}: `{}`, which showed before, is hidden at {:.2f},{:.2f}, behind {}", how,
                        Play::SteadyTargetName(object->entity()), object->position().x, object->position().y,
                        fmt::join(Play::HidersOf(object->entity(), WholeHouse::DoorsAround(*object)), ", ")));
      }
    };
    check(fmt::format("seated with `{}` in her {} hand", first, isLeftHand ? "left" : "right"));
    // Given the other in her other hand, where the seat leaves it free, and a hat.
    auto* character = dynamic_cast<CharacterInit*>(doll = ById(id));
    if (character && !character->IsHandDisabledBySnapperHolder(!isLeftHand) && (thing = ById(second))) {
      thing->LeaveCarrier(true);
      doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), !isLeftHand, false);
      house.player.Do("wait 2");
      check(fmt::format("given `{}` in her {} hand", second, isLeftHand ? "right" : "left"));
    }
    character = dynamic_cast<CharacterInit*>(doll = ById(id));
    if (ObjectInit* worn = ById(hat); character && worn && worn->GetProperty<ICustomSnapper>()) {
      worn->LeaveCarrier(true);
      if (TrySnap(character->head(), *worn->GetProperty<ICustomSnapper>(), false)) {
        house.player.Do("wait 2");
        check("given a hat");
      }
    }
    // Left and entered again.
    house.player.Do("restart");
    house.player.Do(fmt::format("enter {}", storey));
    house.player.Do("wait 2");
    check("after a load");
    // The chair put down against the wall again with her on it.
    if (seating.foot) {
      putDown();
      house.player.Do("wait 2");
      check("put down with her on it");
    }
    // And put down so once more, the house left at a moment of its fall and entered again: it stands within the walls
    // of its room, and she on it.
    for (const float moment : seating.foot ? kMomentsOfAFall : std::span<const float>()) {
      putDown();
      if (moment > 0) house.player.Do(fmt::format("wait {}", moment));
      house.player.Do("restart");
      house.player.Do(fmt::format("enter {}", storey));
      house.player.Do("wait 2");
      const std::string when =
          fmt::format("put down with her on it, left {:.2f} s into its fall and entered again", moment);
      if (!(seat = ById(seating.holder)) || seat->maybeSpecialLocationRx().value()) break;
      const float foot = seat->position().x + seat->sortingData().bottomOffset.x;
      if (foot < room->left || foot > room->right) {
        faults.push_back(fmt::format("{}: `{}` {}: it stands at {:.2f}, past the walls of {:.2f} to {:.2f}", where, id,
                                     when, foot, room->left, room->right));
      }
      check(when);
    }
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SeatedAtTheWallsTest, testing::ValuesIn(SeatingCases()));

/// The holders that seat or lay a doll near this one, as the ambulance's seat beside its bed, and this one where it
/// seats more than one, as the sofa: where a second doll is put beside one seated there.
std::vector<std::string> SeatsBeside(const ObjectInit& seat, int storey) {
  constexpr float kNear = 1.5f;
  const Bounds own = seat.sortingData().ToBounds(seat.transform());
  std::vector<std::string> beside;
  const auto* holder = dynamic_cast<const SnapperHolder*>(seat.GetProperty<ICustomSnapperHolder>());
  if (holder && holder->capacity() > 1) beside.push_back(seat.GetObjectId().text());
  for (const ObjectInit* other : WholeHouse::AllObjects()) {
    if (other == &seat || !SeatsDolls(*other) || other->maybeSpecialLocationRx().value() ||
        WholeHouse::Floors().StoreyOf(other->entity()) != storey) {
      continue;
    }
    const Bounds bounds = other->sortingData().ToBounds(other->transform());
    if (bounds.min().x < own.max().x + kNear && bounds.max().x > own.min().x - kNear &&
        std::abs(bounds.min().y - own.min().y) < kNear) {
      beside.push_back(other->GetObjectId().text());
    }
  }
  return beside;
}

/// A shape of screen, and a storey.
class SeatedSideBySideTest : public HeldInSightTest {};

// A doll seated on every holder that seats or lays dolls, with a hat and the widest or the least thing that a hand
// takes in either hand; a second doll put onto that holder at points all along it where it seats more than one, and
// onto each holder that seats dolls near it. What the first holds and wears still shows, and so does every thing that
// showed before the second came.
TEST_P(SeatedSideBySideTest, ADollPutBesideASeatedOneHidesNothingSheHoldsOrWears) {
  const auto [size, storey] = GetParam();
  constexpr int kAlong = 7;
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  std::vector<std::string> dolls = DollsOn(storey);
  // Two at least, from elsewhere in the house where the storey has fewer.
  const Bounds ground = WholeHouse::Floors().groundOf(storey)->cachedCollider().bounds();
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const std::string id = object->GetObjectId().text();
    if (dolls.size() >= 2 || !object->HasProperty<ICharacter>() || object->maybeSpecialLocationRx().value() ||
        std::ranges::find(dolls, id) != dolls.end()) {
      continue;
    }
    LetFallAt(*object, {ground.center.x, ground.center.y});
    dolls.push_back(id);
  }
  house.player.Do("wait 1");
  const std::array<std::string, 2> things{BiggestHandHeld(), BiggestHandHeld(true)};
  ASSERT_GE(dolls.size(), 2U);
  ASSERT_FALSE(things[0].empty() || things[1].empty());
  const std::string hat = BobbleHat();
  std::vector<std::string> seats;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (SeatsDolls(*object) && !object->maybeSpecialLocationRx().value() &&
        WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      seats.push_back(object->GetObjectId().text());
    }
  }
  const auto canSeat = [](const ObjectInit& seat, const ObjectInit& doll) {
    const auto* snapper = doll.GetProperty<ICustomSnapper>();
    return snapper && SnapTypes::TryInteractSnapTypes(seat.GetProperty<ICustomSnapperHolder>()->GetSnapTypes(),
                                                      snapper->GetSnapTypes());
  };
  std::vector<std::string> faults;
  int pairs = 0;
  int judged = 0;
  for (const std::string& seatId : seats) {
    ObjectInit* seat = ById(seatId);
    if (!seat) continue;
    const std::vector<std::string> beside = SeatsBeside(*seat, storey);
    if (beside.empty()) continue;
    ++pairs;
    for (std::size_t turn = 0; turn < 4; ++turn) {
      const bool isLeftHand = turn % 2 == 0;
      const std::string& held = things[turn / 2];
      ObjectInit* first = nullptr;
      for (const std::string& id : dolls) {
        ObjectInit* doll = ById(id);
        if (!first && doll && (seat = ById(seatId)) && canSeat(*seat, *doll)) first = doll;
      }
      if (!first || !ById(held) || !seat) continue;
      const std::string firstId = first->GetObjectId().text();
      LookAt(house.player, *seat);
      ObjectInit* thing = ById(held);
      if (!(first = ById(firstId)) || !thing || !(seat = ById(seatId))) continue;
      // As a finger brings her, which culling follows.
      first->LeaveCarrier(true);
      const Vector3 middle = Play::WorldPointOf(seat->entity());
      first->transform().SetPosition({middle.x, middle.y, first->position().z});
      first->commonArgs().cullingManager.RegisterAllObjects(*first);
      thing->LeaveCarrier(true);
      first->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
      house.player.Do("wait 0.5");
      if (!(first = ById(firstId)) || !(seat = ById(seatId)) ||
          !TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *first->GetProperty<ICustomSnapper>(), false)) {
        continue;
      }
      auto* character = dynamic_cast<CharacterInit*>(first);
      if (ObjectInit* worn = ById(hat); character && worn && worn->GetProperty<ICustomSnapper>()) {
        worn->LeaveCarrier(true);
        TrySnap(character->head(), *worn->GetProperty<ICustomSnapper>(), false);
      }
      house.player.Do("wait 2");
      for (const std::string& otherId : beside) {
        ObjectInit* other = ById(otherId);
        if (!other) continue;
        const Bounds along = other->sortingData().ToBounds(other->transform());
        const bool isSofa = otherId == seatId;
        for (int step = 0; step < (isSofa ? kAlong : 1); ++step) {
          if (!(first = ById(firstId)) || WholeHouse::HolderOf(*first) != seatId || !(other = ById(otherId))) break;
          ObjectInit* second = nullptr;
          for (const std::string& id : dolls) {
            ObjectInit* doll = ById(id);
            if (!second && doll && doll != first && canSeat(*other, *doll) && !Carrying::IsOrRestsOn(*other, *doll)) {
              second = doll;
            }
          }
          if (!second) break;
          const std::string secondId = second->GetObjectId().text();
          const Vector3 was = second->position();
          const Vector2 wasFoot = Vector2(was) + second->sortingData().bottomOffset;
          const Vector3 at = Play::WorldPointOf(other->entity());
          const float x = isSofa ? along.min().x + along.size.x * (static_cast<float>(step) + 0.5f) / kAlong : at.x;
          LookAt(house.player, *first);
          if (!(first = ById(firstId)) || !(second = ById(secondId)) || !(other = ById(otherId))) break;
          const std::map<std::string, Vector3> shown = ShownThings(storey);
          second->LeaveCarrier(true);
          second->transform().SetPosition({x, at.y, second->position().z});
          second->commonArgs().cullingManager.RegisterAllObjects(*second);
          if (!TrySnap(*other->GetProperty<ICustomSnapperHolder>(), *second->GetProperty<ICustomSnapper>(), false)) {
            LetFallAt(*second, wasFoot);
            house.player.Do("wait 1");
            continue;
          }
          house.player.Do("wait 2");
          const std::string where =
              fmt::format("storey {}: `{}` on `{}` with `{}` in her {} hand and a hat, `{}` put onto `{}` at {:.2f}",
                          storey, firstId, seatId, held, isLeftHand ? "left" : "right", secondId, otherId, x);
          if ((first = ById(firstId))) LookAt(house.player, *first);
          ++judged;
          // Hidden by her, or by what she holds or wears.
          const std::string newcomer = (second = ById(secondId)) ? second->entity().path() : secondId;
          for (ObjectInit* object : WholeHouse::AllObjects()) {
            const std::string each = object->GetObjectId().text();
            const bool isHers = WholeHouse::HolderOf(*object) == firstId;
            const auto shownAt = shown.find(each);
            if (!isHers && (shownAt == shown.end() || Distance(shownAt->second, object->position()) > kStill)) continue;
            if (!object->entity().activeInHierarchy() || !Play::IsInView(object->entity())) continue;
            const Entity* doors = WholeHouse::DoorsAround(*object);
            const std::vector<std::string> hiders = Play::HidersOf(object->entity(), doors);
            const bool byHer =
                std::ranges::any_of(hiders, [&](const std::string& path) { return path.starts_with(newcomer); });
            if (byHer && Play::SeenShareOf(object->entity(), doors) == 0) {
              faults.push_back(fmt::format("{}: `{}` in `{}` is hidden at {:.2f},{:.2f}, behind {}", where,
                                           Play::SteadyTargetName(object->entity()), WholeHouse::HolderOf(*object),
                                           object->position().x, object->position().y, fmt::join(hiders, ", ")));
            }
          }
          if ((second = ById(secondId))) {
            second->LeaveCarrier(true);
            LetFallAt(*second, wasFoot);
            house.player.Do("wait 1");
          }
        }
      }
    }
  }
  if (pairs > 0) EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size << ", judged " << judged;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SeatedSideBySideTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

// A doll whom a finger has carried a while hangs with her arms out, and stands with them at her sides once she is let
// go; a hat let go over her head in the same frame is still on its way to it. The smallest thing that a hand holds lies
// at the back of the ground, all along it, and a finger carries each doll of the storey to just in front of it, a
// little to either side, and lets her go there: alone, with a hat let go over her head in the same frame, and with
// the thing itself let go in the same frame over its place. Once she stands, it shows, and so does she.
TEST_P(InFrontInSightTest, WhatADollIsCarriedAndLetGoInFrontOfShowsOnceSheStands) {
  const auto [size, storey] = GetParam();
  constexpr std::array kBeside{-0.8f, -0.4f, 0.f, 0.4f, 0.8f};
  constexpr std::array kInFront{0.5f, 0.9f};
  enum class With { Nothing, AHat, TheThing };
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  Enter(house, size, storey);
  const ISurface* ground = WholeHouse::Floors().groundOf(storey);
  ASSERT_TRUE(ground);
  const std::vector<std::string> dolls = DollsOn(storey);
  const std::string small = BiggestHandHeld(true);
  const std::string hat = BobbleHat();
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(small.empty() || hat.empty());
  const Collider& floor = ground->cachedCollider();
  const Bounds bounds = floor.bounds();
  std::vector<std::string> faults;
  int judged = 0;
  std::size_t turn = 0;
  // Where a finger finds nothing to take there, as where the view has moved on, the case is passed over.
  const auto tryLines = [&house](const std::vector<std::string>& lines) {
    try {
      for (const std::string& line : lines) house.player.Do(line);
      return true;
    } catch (const Play::ScriptError&) {
      while (!house.player.fingers().empty())
        house.player.Do(fmt::format("up {}", house.player.fingers().begin()->first));
      house.player.Do("wait 1");
      return false;
    }
  };
  for (float x = bounds.min().x + kAlongTheGround / 2; x < bounds.max().x; x += kAlongTheGround) {
    for (const With with : {With::Nothing, With::AHat, With::TheThing}) {
      const Vector2 back(x, bounds.max().y - kBesideTheFoot / 3);
      const Vector2 foot(x + kBeside[turn % kBeside.size()],
                         back.y - kInFront[turn / kBeside.size() % kInFront.size()]);
      const std::string& id = dolls[turn++ % dolls.size()];
      if (!floor.OverlapPoint(back) || !floor.OverlapPoint(foot)) continue;
      ObjectInit* thing = ById(small);
      ObjectInit* doll = ById(id);
      ObjectInit* worn = ById(hat);
      if (!thing || !doll || !worn) continue;
      LetFallAt(*thing, back);
      // She stands beside it first, where a finger finds her in the same view, and the hat lies in front of her.
      const float aside = x + 1.5f < bounds.max().x - 1 ? 1.5f : -1.5f;
      LetFallAt(*doll, {foot.x + aside, foot.y});
      LetFallAt(*worn, {foot.x + aside * 1.5f, foot.y - kBesideTheFoot});
      house.player.Do("wait 1");
      if (!(thing = ById(small)) || !(doll = ById(id)) || !doll->IsSnappedToSurface()) continue;
      LookAt(house.player, *doll);
      if (!(thing = ById(small))) continue;
      LookAt(house.player, *thing);
      if (!(thing = ById(small)) || !(doll = ById(id)) || !(worn = ById(hat)) || !thing->entity().activeInHierarchy() ||
          !Play::IsInView(thing->entity()) ||
          Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) == 0) {
        continue;
      }
      const std::string name = Play::SteadyTargetName(doll->entity());
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      const std::string hatName = Play::SteadyTargetName(worn->entity());
      const std::string where = fmt::format(
          "storey {}: `{}` carried and let go with her foot at {:.2f},{:.2f} in front of `{}` at "
          "{:.2f},{:.2f}{}",
          storey, name, foot.x, foot.y, small, back.x, back.y,
          with == With::AHat       ? ", with a hat let go over her head"
          : with == With::TheThing ? ", with it let go over its place"
                                   : "");
      // The other finger takes what is let go with her first, and holds it a little above where it goes.
      const int other = 1;
      if (with == With::TheThing && !tryLines({fmt::format("down {} {}", other, thingName),
                                               fmt::format("move {} {}@0,0.4 in 0.2", other, thingName), "wait 0.3"})) {
        continue;
      }
      if (with == With::AHat && !tryLines({fmt::format("down {} {}", other, hatName)})) continue;
      if (!(doll = ById(id))) continue;
      const Vector2 from = Vector2(doll->position()) + doll->sortingData().bottomOffset;
      const Vector2 by = foot - from;
      if (!tryLines({fmt::format("down 0 {}/Trunk", name),
                     fmt::format("move 0 {}/Trunk@{:.2f},{:.2f} in 0.4", name, by.x, by.y), "wait 0.5"})) {
        continue;
      }
      // The hat is brought over her head, where it is put on as it is let go.
      if (with == With::AHat && !tryLines({fmt::format("move {} {}/Head in 0.3", other, name), "wait 0.2"})) continue;
      // All fingers up in one frame, what she is let go with first.
      if (with != With::Nothing) {
        house.app.platform().FingerUp(other, house.player.fingers().at(other));
        house.player.fingers().erase(other);
      }
      house.app.platform().FingerUp(0, house.player.fingers().at(0));
      house.player.fingers().erase(0);
      house.app.Step();
      house.player.Do("wait 2");
      if (!(thing = ById(small)) || !(doll = ById(id)) || !doll->IsSnappedToSurface()) continue;
      LookAt(house.player, *doll);
      if (!(thing = ById(small)) || !(doll = ById(id)) || !thing->entity().activeInHierarchy() ||
          !Play::IsInView(thing->entity()) || !Play::IsInView(doll->entity())) {
        continue;
      }
      ++judged;
      for (ObjectInit* each : {thing, doll}) {
        const float seen = Play::SeenShareOf(each->entity(), WholeHouse::DoorsAround(*each));
        if (seen < (each == doll ? kPartlySeen : kMostlySeen)) {
          faults.push_back(fmt::format(
              "{}: she stands at {:.2f},{:.2f}, and `{}` is hidden at {:.2f},{:.2f}, behind {}", where,
              doll->position().x, doll->position().y, Play::SteadyTargetName(each->entity()), each->position().x,
              each->position().y, fmt::join(Play::HidersOf(each->entity(), WholeHouse::DoorsAround(*each)), ", ")));
        }
      }
    }
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// What holds others and is big enough to stand over a small thing whole: a basket, a treadmill, a chair. Movable, a
/// finger carries it anywhere in the house; else it is furniture of its storey.
struct BigHolder {
  std::string id;
  bool isMovable;
};

/// The big holders that draw themselves, so that they may hide what lies behind them: those that a finger carries, of
/// the whole house, and the furniture of the storey.
std::vector<BigHolder> BigHoldersFor(int storey) {
  constexpr float kBigArea = 2;
  std::vector<BigHolder> holders;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->HasProperty<ICustomSnapperHolder>() || object->HasProperty<ICharacter>() ||
        object->maybeSpecialLocationRx().value() || WholeHouse::AreaOf(*object) < kBigArea) {
      continue;
    }
    const bool isMovable = Carrying::OwnDraggable(*object) != nullptr && object->IsSnappedToSurface();
    if (!isMovable && WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
    // Its own picture, and a collider of its own over it, also where culling keeps it off out of view.
    const auto draws = [object](const Collider* collider) {
      return collider->enabled() && collider->entity().layer() != kSurfaceLayer &&
             WholeHouse::ObjectOf(collider->entity().GetComponentInParent<InteractableObjectHolder>()->entity()) ==
                 object;
    };
    if (!object->entity().GetComponent<Renderer>() ||
        std::ranges::none_of(object->entity().GetComponentsInChildren<Collider>(Inactive::Include), draws)) {
      continue;
    }
    holders.push_back({object->GetObjectId().text(), isMovable});
  }
  return holders;
}

/// The biggest thing of the house that a finger carries and that is small beside a big holder: a thing that holds
/// nothing, as an oven mitt.
std::string BiggestSmallThing() {
  constexpr float kMostArea = 1;
  std::string biggest;
  float area = 0;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() ||
        object->HasProperty<ICustomSnapperHolder>() || !Carrying::OwnDraggable(*object) ||
        WholeHouse::AreaOf(*object) > kMostArea || WholeHouse::AreaOf(*object) <= area) {
      continue;
    }
    biggest = object->GetObjectId().text();
    area = WholeHouse::AreaOf(*object);
  }
  return biggest;
}

/// Every big holder, movable or furniture, and small things of either end of their sizes, the least that a hand holds
/// and the biggest that holds nothing itself, on each ground and top of the storey, the lift's cabin among them: the
/// holder put down just in front of where the thing lies, at once, with a fall, and in the same frame as the thing is
/// let go over its place, either first; and the thing let go just behind the holder's foot, to its left, behind its
/// middle and to its right. Wherever they come to rest, each shows at least in part, as the toddler's checks want.
TEST_P(InFrontInSightTest, WhatABigHolderComesDownInFrontOfOrHasLetGoBehindItShows) {
  const auto [size, storey] = GetParam();
  constexpr float kInFront = 0.3f;
  constexpr float kBehind = 0.3f;
  constexpr float kEveryOther = 3;
  constexpr float kWithinTheTop = 0.05f;
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const ISurface* ground = WholeHouse::Floors().groundOf(storey);
  ASSERT_TRUE(ground);
  const std::vector<BigHolder> holders = BigHoldersFor(storey);
  const std::array<std::string, 2> smalls{BiggestHandHeld(true), BiggestSmallThing()};
  ASSERT_THAT(holders, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(smalls[0].empty() || smalls[1].empty());
  const Collider& floor = ground->cachedCollider();
  const Bounds bounds = floor.bounds();
  // Where a thing lies, with the foot of a holder put down in front of it, on the ground and on each top.
  std::vector<std::pair<Vector2, Vector2>> places;
  for (float x = bounds.min().x + kEveryOther / 2; x < bounds.max().x; x += kEveryOther) {
    const Vector2 back(x, bounds.max().y - kBesideTheFoot / 3);
    places.emplace_back(back, Vector2(x, back.y - kInFront));
  }
  for (const auto& [top, foot] : TopsOf(storey, ground)) {
    places.emplace_back(Vector2(top.center.x, top.max().y - kWithinTheTop),
                        Vector2(top.center.x, top.min().y + kWithinTheTop));
  }
  std::vector<std::string> faults;
  int judged = 0;
  // Of them, what a finger can carry shows in part where it has come to rest, judged with the view at rest there.
  const auto check = [&](const std::vector<std::string>& ids, const std::string& where) {
    ObjectInit* first = ById(ids.front());
    if (!first) return;
    LookAt(house.player, *first);
    for (const std::string& id : ids) {
      ObjectInit* object = ById(id);
      if (!object || !object->HasProperty<IDraggable>() || !object->entity().activeInHierarchy() ||
          !Play::IsInView(object->entity())) {
        continue;
      }
      ++judged;
      const Entity* doors = WholeHouse::DoorsAround(*object);
      if (Play::SeenShareOf(object->entity(), doors) == 0) {
        faults.push_back(fmt::format("{}: `{}` rests out of sight at {:.2f},{:.2f}, in `{}`, behind {}", where,
                                     Play::SteadyTargetName(object->entity()), object->position().x,
                                     object->position().y, WholeHouse::HolderOf(*object),
                                     fmt::join(Play::HidersOf(object->entity(), doors), ", ")));
      }
    }
  };
  const auto isShown = [](const ObjectInit* object) {
    return object && object->entity().activeInHierarchy() && Play::IsInView(object->entity()) &&
           Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object)) > 0;
  };
  for (const BigHolder& holder : holders) {
    for (const std::string& small : smalls) {
      // The holder comes down in front of the thing, on the ground and on each top.
      if (holder.isMovable) {
        std::size_t turn = 0;
        for (const auto& [at, front] : places) {
          ObjectInit* thing = ById(small);
          ObjectInit* big = ById(holder.id);
          if (!thing || !big) continue;
          LetFallAt(*thing, at);
          house.player.Do("wait 1");
          if (!(thing = ById(small))) continue;
          LookAt(house.player, *thing);
          if (!isShown(thing = ById(small)) || !(big = ById(holder.id))) continue;
          const Vector2 rests = thing->sortingPosition();
          const Vector2 before(rests.x, std::min(front.y, rests.y - kInFront));
          const bool isImmediately = turn++ % 2 == 0;
          LetFallAt(*big, before, isImmediately);
          house.player.Do("wait 2");
          check({small, holder.id},
                fmt::format("storey {}: `{}` put down {}in front of `{}` at {:.2f},{:.2f}", storey, holder.id,
                            isImmediately ? "" : "with a fall ", small, rests.x, rests.y));
          // And both let go in one frame, as when every finger lifts at once, the thing over its place again.
          for (const bool isThingFirst : {true, false}) {
            if (!(thing = ById(small)) || !(big = ById(holder.id))) continue;
            LetFallAt(*(isThingFirst ? thing : big), isThingFirst ? rests : before, false);
            LetFallAt(*(isThingFirst ? big : thing), isThingFirst ? before : rests, false);
            house.player.Do("wait 2");
            check({small, holder.id},
                  fmt::format("storey {}: `{}` let go in front of `{}` at {:.2f},{:.2f} in the same frame, {} first",
                              storey, holder.id, small, rests.x, rests.y, isThingFirst ? "the thing" : "the holder"));
          }
        }
      }
      // The thing is let go just behind its foot.
      ObjectInit* big = ById(holder.id);
      if (!big) continue;
      if (holder.isMovable) {
        // Where it stands on the ground, in the middle of the view.
        LetFallAt(*big, {WholeHouse::Camera().transform().position().x, bounds.center.y});
        house.player.Do("wait 1");
        if (!(big = ById(holder.id))) continue;
      }
      LookAt(house.player, *big);
      if (!(big = ById(holder.id)) || !isShown(big)) continue;
      const Vector2 foot = big->sortingPosition();
      const float width = big->sortingData().size.x;
      for (const float side : {-0.35f, 0.f, 0.35f}) {
        ObjectInit* thing = ById(small);
        if (!thing || !(big = ById(holder.id))) continue;
        const Vector2 behind(foot.x + side * width, foot.y + kBehind);
        if (big->IsSnappedToSurface() == ground && !floor.OverlapPoint(behind)) continue;
        LetFallAt(*thing, behind);
        house.player.Do("wait 2");
        check({small, holder.id}, fmt::format("storey {}: `{}` let go behind `{}` at {:.2f},{:.2f}", storey, small,
                                              holder.id, behind.x, behind.y));
      }
    }
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, InFrontInSightTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// A storey entered for a sweep of its walls: its ground, its dolls, and the biggest thing that a hand takes and the
/// smallest.
struct WallsSweep {
  ISurface* ground = nullptr;
  std::vector<std::string> dolls;
  std::string biggest;
  std::string small;
};

WallsSweep EnterForTheWalls(WholeHouse::PlayedApp& house, const char* size, int storey) {
  WholeHouse::Enter(house, size, storey);
  WallsSweep sweep{
      .ground = WholeHouse::Floors().groundOf(storey), .dolls = DollsOn(storey), .biggest = BiggestHandHeld()};
  sweep.small = BiggestHandHeld(true, sweep.biggest);
  return sweep;
}

/// A shape of screen, and a storey.
class SteppedInOutOfViewTest : public HeldInSightTest {};

// A doll who takes a thing at a wall steps in from it a moment later, so that the thing keeps to the room: where the
// view leaves her storey meanwhile, she does so while her storey is not drawn. Each doll of the storey is stood against
// each wall of every room in turn and given there, in either hand, the biggest thing that a hand takes, as the view
// goes to another storey at once; where that moves her from the wall, the smallest thing lies just behind where she
// stepped to, to the left of her foot, behind it or to the right, she is stood at the wall again without the thing, and
// given it once more as the view goes. Once the view is back, what showed still shows, and so do she and what she
// holds.
TEST_P(SteppedInOutOfViewTest, WhatADollStepsInFrontOfWhileHerStoreyIsLeftShowsOnceItIsSeenAgain) {
  const auto [size, storey] = GetParam();
  constexpr std::array kBehindHerFoot{Vector2(-0.3f, 0.3f), Vector2(0, 0.3f), Vector2(0.3f, 0.3f)};
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  const auto [ground, dolls, biggest, small] = EnterForTheWalls(house, size, storey);
  const FloorManager& floors = WholeHouse::Floors();
  ASSERT_TRUE(ground);
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(biggest.empty() || small.empty());
  // Halfway between the back and the front of the ground.
  const float y = ground->cachedCollider().bounds().center.y;
  std::vector<std::string> faults;
  int stepped = 0;
  for (const Walls& room : RoomsOf(floors, storey)) {
    for (const std::string& id : dolls) {
      for (const bool isAtTheRight : {false, true}) {
        for (const bool isLeftHand : {true, false}) {
          const float wall = isAtTheRight ? room.right - 0.01f : room.left + 0.01f;
          const std::string where =
              fmt::format("storey {}: `{}` at the {} wall ({:.2f}) given `{}` in her {} hand", storey, id,
                          isAtTheRight ? "right" : "left", wall, biggest, isLeftHand ? "left" : "right");
          ObjectInit* doll = ById(id);
          ObjectInit* thing = ById(biggest);
          if (!doll || !thing || doll->maybeSpecialLocationRx().value()) continue;
          // Stood there as a load puts her back, clear of the tray's drop area at a storey's end.
          const Vector2 atTheWall(wall, y);
          WholeHouse::LookAlong(house.player, storey, wall, 0);
          thing->LeaveCarrier(true);
          WholeHouse::StandAt(*doll, *ground, atTheWall);
          house.player.Do("wait 0.5");
          const auto giveAsTheViewLeaves = [&] {
            if (!(doll = ById(id)) || !(thing = ById(biggest))) return false;
            doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
            house.player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(storey)));
            house.player.Do("wait 2");
            return (doll = ById(id)) && (thing = ById(biggest)) && WholeHouse::HolderOf(*thing) == id;
          };
          if (!giveAsTheViewLeaves()) continue;
          const Vector2 steppedTo = Vector2(doll->position()) + doll->sortingData().bottomOffset;
          LookAt(house.player, *doll);
          if (Distance(steppedTo, atTheWall) < kStill) continue;
          for (const Vector2& behind : kBehindHerFoot) {
            // Without the thing, at the wall again, with the small thing just behind where she stepped to.
            ObjectInit* other = ById(small);
            if (!(doll = ById(id)) || !(thing = ById(biggest)) || !other) break;
            WholeHouse::LookAlong(house.player, storey, wall, 0);
            thing->LeaveCarrier(true);
            WholeHouse::StandAt(*doll, *ground, atTheWall);
            WholeHouse::StandAt(*other, *ground, steppedTo + behind);
            house.player.Do("wait 0.5");
            const std::map<std::string, Vector3> shown = ShownThings(storey);
            if (!shown.contains(small) || !giveAsTheViewLeaves()) continue;
            LookAt(house.player, *doll);
            ++stepped;
            SeenWithWhatShowed(id, biggest, shown,
                               fmt::format("{}, `{}` behind where she stepped to ({:.2f},{:.2f})", where, small,
                                           steppedTo.x + behind.x, steppedTo.y + behind.y),
                               faults);
          }
        }
      }
    }
  }
  EXPECT_GT(stepped, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SteppedInOutOfViewTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// The widest piece of headgear of the house, and the biggest, by id: once worn, either may reach furthest out.
std::vector<std::string> BiggestHeadgear() {
  std::string widest;
  std::string biggest;
  float width = 0;
  float area = 0;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!dynamic_cast<const HeadgearInit*>(object) || object->maybeSpecialLocationRx().value()) continue;
    if (object->sortingData().size.x > width) {
      widest = object->GetObjectId().text();
      width = object->sortingData().size.x;
    }
    if (WholeHouse::AreaOf(*object) > area) {
      biggest = object->GetObjectId().text();
      area = WholeHouse::AreaOf(*object);
    }
  }
  std::vector<std::string> pieces{widest};
  if (biggest != widest) pieces.push_back(biggest);
  std::erase(pieces, "");
  return pieces;
}

/// A shape of screen, and a storey.
class SeatSteppedInTest : public HeldInSightTest {};

// A doll seated on a chair that a finger carries, put down against a wall, keeps what she is given to wear on her head
// within the walls: the chair steps in from the wall with her, and comes to rest where it then stands, judged as it
// now stands. Every such seat of the house is put down against each wall of every room of the storey, each doll of the
// storey is seated on it facing either way, with nothing in her hands or the biggest thing that a hand takes in either
// hand, and is given the widest and the biggest piece of headgear, with the view staying and with the view leaving the
// storey at once. Where that moves the chair, the smallest thing that a hand takes lies just behind where it stepped
// to, to the left of its foot, behind it or to the right, and all is done again. Once the view is back, what showed
// still shows, and so do she, her seat and what she holds and wears, and the seat stands in its room.
TEST_P(SeatSteppedInTest, WhatASeatStepsInFrontOfWithADollGivenAHatShows) {
  const auto [size, storey] = GetParam();
  constexpr std::array kBehindItsFoot{Vector2(-0.4f, 0.3f), Vector2(0, 0.3f), Vector2(0.4f, 0.3f)};
  /// Where what waits for its turn lies, on no storey.
  constexpr Vector3 kAside{0, -1000, 0};
  constexpr int kFramesToLeaveTheChamber = 10;
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  const auto [ground, dolls, biggest, small] = EnterForTheWalls(house, size, storey);
  const FloorManager& floors = WholeHouse::Floors();
  ASSERT_TRUE(ground);
  const std::vector<std::string> pieces = BiggestHeadgear();
  std::vector<std::string> seats;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    // Of any storey: a finger carries it anywhere.
    if (SeatsDolls(*object) && Carrying::OwnDraggable(*object) && !object->maybeSpecialLocationRx().value()) {
      seats.push_back(object->GetObjectId().text());
    }
  }
  ASSERT_THAT(dolls, testing::Not(testing::IsEmpty()));
  ASSERT_THAT(seats, testing::Not(testing::IsEmpty()));
  ASSERT_THAT(pieces, testing::Not(testing::IsEmpty()));
  ASSERT_FALSE(biggest.empty() || small.empty());
  const float y = ground->cachedCollider().bounds().center.y;
  const auto footOf = [](const ObjectInit& object) {
    return Vector2(object.position()) + object.sortingData().bottomOffset;
  };
  // What the gravity chamber took floats there until the chamber has heard that it left: it is taken out of it first,
  // upright and at rest, so that the next case finds it as any other.
  const auto putAside = [&](const std::string& id) {
    for (int frame = 0; frame < kFramesToLeaveTheChamber; ++frame) {
      ObjectInit* object = ById(id);
      if (!object) return;
      const bool wasFloating = object->isInGravityChamber();
      object->LeaveCarrier(true);
      object->transform().SetPosition(kAside);
      if (wasFloating) {
        house.app.Step();
        continue;
      }
      if (auto* draggable = object->GetProperty<IDraggable>(); draggable && draggable->isFalling()) {
        draggable->TryCompleteFall();
        object->LeaveCarrier(true);
        object->transform().SetPosition(kAside);
      }
      if (frame > 0) object->transform().SetLocalAngle(0);
      return;
    }
  };
  std::vector<std::string> faults;
  int stepped = 0;
  int floated = 0;
  for (const std::string& seatId : seats) {
    for (const Walls& room : RoomsOf(floors, storey)) {
      for (const bool isAtTheRight : {false, true}) {
        const float wall = isAtTheRight ? room.right - 0.01f : room.left + 0.01f;
        // Put down against the wall, where it comes to rest as a finger lets it go.
        for (const std::string& id : dolls) putAside(id);
        ObjectInit* seat = ById(seatId);
        if (!seat) continue;
        WholeHouse::LookAlong(house.player, storey, wall, 0);
        LetFallAt(*seat, {wall, y});
        house.player.Do("wait 1");
        if (!(seat = ById(seatId)) || seat->maybeSpecialLocationRx().value()) continue;
        const Vector2 rests = footOf(*seat);
        const Option<Walls> within = floors.WallsAt(rests);
        if (!within || within->left != room.left || within->right != room.right) continue;
        for (const std::string& id : dolls) {
          for (const std::string& piece : pieces) {
            for (const bool isFlipped : {false, true}) {
              for (const int hand : {0, 1, 2}) {
                for (const bool isLeaving : {false, true}) {
                  const std::string where = fmt::format(
                      "storey {}: `{}` on `{}` at the {} wall ({:.2f}), facing {}, with {}, given `{}`{}", storey, id,
                      seatId, isAtTheRight ? "right" : "left", wall, isFlipped ? "left" : "right",
                      hand == 0   ? "nothing in her hands"
                      : hand == 1 ? fmt::format("`{}` in her left hand", biggest)
                                  : fmt::format("`{}` in her right hand", biggest),
                      piece, isLeaving ? " as the view leaves" : "");
                  // Seated on it as it stands where it came to rest, with what lies behind it there: what shows then.
                  const auto seatThere = [&](Option<Vector2> behind, std::map<std::string, Vector3>& shown) {
                    for (const std::string& each : {piece, biggest}) putAside(each);
                    for (const std::string& each : dolls) putAside(each);
                    // What starts to fall a frame after it was put aside, as what the gravity chamber lets go of once
                    // the doll who held it has left it, is taken out of that fall too.
                    house.app.Step();
                    for (const std::string& each : {piece, biggest}) putAside(each);
                    ObjectInit* doll = ById(id);
                    ObjectInit* other = ById(small);
                    if (!doll || !other || !(seat = ById(seatId))) return false;
                    WholeHouse::LookAlong(house.player, storey, wall, 0);
                    WholeHouse::StandAt(*seat, *ground, rests);
                    if (behind) WholeHouse::StandAt(*other, *ground, *behind);
                    // Where it came from afar, as out of the gravity chamber, culling hears of it at once.
                    seat->commonArgs().cullingManager.PlaceAgain(*seat);
                    if (behind) other->commonArgs().cullingManager.PlaceAgain(*other);
                    house.player.Do("wait 0.5");
                    shown = ShownThings(storey);
                    if (behind && !shown.contains(small)) return false;
                    if (!(doll = ById(id)) || !(seat = ById(seatId)) ||
                        !SnapTypes::TryInteractSnapTypes(seat->GetProperty<ICustomSnapperHolder>()->GetSnapTypes(),
                                                         doll->GetProperty<ICustomSnapper>()->GetSnapTypes())) {
                      return false;
                    }
                    const Vector3 middle = Play::WorldPointOf(seat->entity());
                    doll->transform().SetPosition({middle.x, middle.y, doll->position().z});
                    doll->commonArgs().cullingManager.RegisterAllObjects(*doll);
                    if (auto* draggable = doll->GetProperty<IDraggable>()) draggable->ForceFlip(isFlipped);
                    if (auto* draggable = Carrying::OwnDraggable(*seat)) draggable->ForceFlip(isFlipped);
                    if (ObjectInit* thing = ById(biggest); hand != 0 && thing) {
                      doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), hand == 1, false);
                    }
                    house.player.Do("wait 0.5");
                    if (!(doll = ById(id)) || !(seat = ById(seatId)) ||
                        !TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(),
                                 false)) {
                      return false;
                    }
                    house.player.Do("wait 2");
                    return (doll = ById(id)) && WholeHouse::HolderOf(*doll) == seatId;
                  };
                  // Given the piece there, the view leaving her storey at once or staying, and then brought to her.
                  const auto give = [&] {
                    auto* doll = dynamic_cast<CharacterInit*>(ById(id));
                    ObjectInit* worn = ById(piece);
                    if (!doll || !worn || !worn->GetProperty<ICustomSnapper>() ||
                        !TrySnap(doll->head(), *worn->GetProperty<ICustomSnapper>(), false)) {
                      return false;
                    }
                    if (isLeaving) house.player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(storey)));
                    house.player.Do("wait 2");
                    if (!(doll = dynamic_cast<CharacterInit*>(ById(id)))) return false;
                    LookAt(house.player, *doll);
                    return (worn = ById(piece)) && WholeHouse::HolderOf(*worn) != "" && ById(id) &&
                           doll->head().GetWorn(dynamic_cast<HeadgearInit*>(worn)->place()) == worn;
                  };
                  std::map<std::string, Vector3> shown;
                  if (!seatThere(None, shown) || !(seat = ById(seatId))) continue;
                  const Vector2 seated = footOf(*seat);
                  if (!give() || !(seat = ById(seatId))) continue;
                  const Vector2 steppedTo = footOf(*seat);
                  if (Distance(steppedTo, seated) < kStill) continue;
                  for (const Vector2& behind : kBehindItsFoot) {
                    if (!seatThere(steppedTo + behind, shown)) continue;
                    // The gravity chamber takes her, or her seat, where it comes to rest with her arm or its side in
                    // reach of the chamber, and may let her go again off it: that is the chamber's placing.
                    bool isTaken = false;
                    const DisposableTracker watch;
                    for (ObjectInit* each : {ById(id), ById(seatId)}) {
                      if (!each) continue;
                      each->maybeSpecialLocationRx().Subscribe(watch, [&isTaken](const auto& at) {
                        isTaken = isTaken || at.FlatMap(&ItemPositionRuntime::AsGravityChamberId).isSome();
                      });
                    }
                    const bool isGiven = give();
                    watch.Dispose();
                    if (!isGiven) continue;
                    ++stepped;
                    const std::string how = fmt::format("{}, `{}` behind where it stepped to ({:.2f},{:.2f})", where,
                                                        small, steppedTo.x + behind.x, steppedTo.y + behind.y);
                    ObjectInit* doll = ById(id);
                    if (!doll || !(seat = ById(seatId))) continue;
                    const ObjectInit& she = *doll;
                    // Where the seat came to rest with her in the gravity chamber's reach, the chamber takes her off it
                    // and she floats there, as anything that comes into it does: that is no case.
                    if (isTaken || doll->isInGravityChamber() || seat->isInGravityChamber()) {
                      --stepped;
                      ++floated;
                      continue;
                    }
                    if (WholeHouse::HolderOf(*doll) != seatId) {
                      faults.push_back(
                          fmt::format("{}: she sits on it no more, in `{}`", how, WholeHouse::HolderOf(*doll)));
                    }
                    if (const Option<Walls> now = floors.WallsAt(footOf(*seat));
                        !now || now->left != room.left || now->right != room.right) {
                      faults.push_back(fmt::format("{}: her seat stands at {:.2f},{:.2f}, out of its room", how,
                                                   seat->position().x, seat->position().y));
                    }
                    for (ObjectInit* object : WholeHouse::AllObjects()) {
                      const std::string each = object->GetObjectId().text();
                      const bool isHers = each == id || each == seatId ||
                                          ((each == piece || each == biggest) && Carrying::IsOrRestsOn(*object, she));
                      const auto was = shown.find(each);
                      if (!isHers && (was == shown.end() || Distance(was->second, object->position()) > kStill)) {
                        continue;
                      }
                      if (!object->entity().activeInHierarchy() || !Play::IsInView(object->entity())) {
                        if (isHers) {
                          faults.push_back(fmt::format("{}: `{}` is out of view at {:.2f},{:.2f}", how, each,
                                                       object->position().x, object->position().y));
                        }
                        continue;
                      }
                      const float seen = Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object));
                      if (isHers ? seen < kPartlySeen : seen == 0) {
                        faults.push_back(fmt::format(
                            "{}: `{}` is hidden at {:.2f},{:.2f}, behind {}", how,
                            Play::SteadyTargetName(object->entity()), object->position().x, object->position().y,
                            fmt::join(Play::HidersOf(object->entity(), WholeHouse::DoorsAround(*object)), ", ")));
                      }
                    }
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(stepped, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size << ": " << faults.size() << " faults in " << stepped << " cases, "
                                          << floated << " more in the gravity chamber";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SeatSteppedInTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
