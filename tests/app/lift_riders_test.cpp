// Whatever rides the lift shows at each stop. Every doll, the robot, the toy car and a loose thing of each storey, let
// go in the lift's cabin as a finger would, rides it to every storey in turn, and back to where a big thing has come to
// stand in front of the lift meanwhile: on the way it lies behind the doors that shut on it, and at each stop, once the
// doors stand open, it is on the cabin's floor or has stepped out where it shows, drawn in front of all of that
// storey's lobby, and seen. At every shape of screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/system/screen.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/surface.h"
#include "game/toys/remote_car.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

enum class Rider { Doll, Robot, Car, Thing };

constexpr float kRestSeconds = 2;
/// A ride of a storey or three and the doors at both ends, with time to spare.
constexpr double kMostSecondsToArrive = 15;
/// Once the doors stand open, for the view to come to rest on the stop.
constexpr float kAtTheStopSeconds = 1.5f;
/// On the way, once the doors have shut behind it.
constexpr float kOnTheWaySeconds = 0.8f;
/// Of a rider, what shows at a stop at least: a part of it, as where the cabin is crowded, or a big thing stands in
/// front of the lift.
constexpr float kLeastSeen = 0.1f;
/// From the middle of the cabin, where a rider is put down again: in the room beside the lobby.
constexpr float kBesideTheLobby = 6;

bool IsOf(const ObjectInit& object, Rider kind) {
  switch (kind) {
    case Rider::Doll: return object.HasProperty<ICharacter>() && object.HasProperty<IDraggable>();
    case Rider::Robot: return dynamic_cast<const MovingRobotInit*>(&object) != nullptr;
    case Rider::Car: return dynamic_cast<const RemoteCarInit*>(&object) != nullptr;
    case Rider::Thing:
      return object.IsSnappedToSurface() && object.HasProperty<IDraggable>() && !object.HasProperty<ICharacter>() &&
             !object.doNotSort() && !IsOf(object, Rider::Robot) && !IsOf(object, Rider::Car);
  }
  return false;
}

ObjectInit* ObjectById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

/// The nearest and the farthest of what it draws, in depth; nothing when it draws nothing.
Option<std::pair<float, float>> DepthsDrawn(const Entity& entity) {
  Option<std::pair<float, float>> depths;
  for (const Renderer* renderer : entity.GetComponentsInChildren<Renderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const float z = renderer->entity().transform().position().z;
    depths = depths ? std::pair(std::min(depths->first, z), std::max(depths->second, z)) : std::pair(z, z);
  }
  return depths;
}

class Riders {
 public:
  explicit Riders(std::string_view size) {
    _app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
    _player.Do("enter 0");
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// What went wrong, each with the rider and the stop.
  std::vector<std::string> Ride(Rider kind) {
    std::vector<std::string> faults;
    FloorManager& floors = WholeHouse::Floors();
    std::vector<std::pair<int, std::string>> candidates;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsOf(*object, kind) && !object->maybeSpecialLocationRx().value()) {
        candidates.emplace_back(floors.StoreyOf(object->entity()), object->GetObjectId().text());
      }
    }
    std::ranges::sort(candidates);
    std::vector<int> storeysRidden;
    for (const auto& [storey, id] : candidates) {
      // Of the loose things, one of each storey.
      if (kind == Rider::Thing && std::ranges::count(storeysRidden, storey) > 0) continue;
      if (RideEverywhere(storey, id, faults)) storeysRidden.push_back(storey);
    }
    return faults;
  }

  int rides() const { return _rides; }

 private:
  /// Whether it rode: it is taken where it is, as the lift and a finger would carry it, unless it is out of sight
  /// there on purpose, in a shut cupboard.
  bool RideEverywhere(int storey, const std::string& id, std::vector<std::string>& faults) {
    FloorManager& floors = WholeHouse::Floors();
    ISurface& cabin = *floors.elevatorSurface();
    if (floors.currentFloor() != storey && !RideTo(storey, "", faults)) return false;
    ObjectInit* rider = ObjectById(id);
    if (!rider) return false;
    const std::string name = Play::SteadyTargetName(rider->entity());
    try {
      _player.Do("look " + name);
    } catch (const Play::ScriptError&) {
      return false;
    }
    _player.Do("wait 0.5");
    if (!(rider = ObjectById(id)) || !rider->entity().activeInHierarchy()) return false;
    const Bounds floor = cabin.cachedCollider().bounds();
    ScreenButtons::LetGoAt(_player, *rider, {floor.center.x, floor.max().y + 0.3f}, 0.1f);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    if (!(rider = ObjectById(id)) || Carrying::CarrierOf(*rider) != &cabin.GetInit()) {
      faults.push_back(fmt::format("{}, let go in the cabin on storey {}, is not on its floor", name, storey));
      return false;
    }
    // As it leaves, the biggest thing in view comes to stand in front of the lift, where the rider comes back to.
    const std::string blocker = BiggestOtherInView(id);
    for (int step = 1; step <= floors.floorCount(); ++step) {
      const int to = (storey + step) % floors.floorCount();
      if (floors.floor(to).isFloorEnabled() && !RideTo(to, id, faults, step == 1 ? blocker : "")) break;
    }
    // Out again, beside the lobby, so that the next rides alone and into a lift that nothing stands in front of.
    const float ground = floors.floor(floors.currentFloor()).transform().position().y + 1;
    for (const auto& [each, side] : {std::pair(id, kBesideTheLobby), std::pair(blocker, -kBesideTheLobby)}) {
      if (ObjectInit* out = each.empty() ? nullptr : ObjectById(each)) {
        ScreenButtons::LetGoAt(_player, *out, {floor.center.x + side, ground}, 0.1f);
        _player.Do(fmt::format("wait {}", kRestSeconds));
      }
    }
    return true;
  }

  /// The id of the biggest loose thing in view but the rider, or nothing.
  static std::string BiggestOtherInView(const std::string& id) {
    const ObjectInit* biggest = nullptr;
    const auto area = [](const ObjectInit& object) {
      return object.sortingData().size.x * object.sortingData().size.y;
    };
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->GetObjectId().text() == id || !IsOf(*object, Rider::Thing) ||
          object->maybeSpecialLocationRx().value() || !Play::IsInView(object->entity())) {
        continue;
      }
      if (!biggest || area(*object) > area(*biggest)) biggest = object;
    }
    return biggest ? biggest->GetObjectId().text() : "";
  }

  /// Takes the lift to the storey, with the rider of that id, if any, checked on the way and at the stop. What has the
  /// id `inFront` comes to stand in front of the lift as it leaves.
  bool RideTo(int to, const std::string& id, std::vector<std::string>& faults, const std::string& inFront = "") {
    FloorManager& floors = WholeHouse::Floors();
    const ISurface& cabin = *floors.elevatorSurface();
    ObjectInit* rider = id.empty() ? nullptr : ObjectById(id);
    const std::string where =
        fmt::format("{}, riding from storey {} to {}", rider ? Play::SteadyTargetName(rider->entity()) : "nothing",
                    floors.currentFloor(), to);
    const Entity& lobby = floors.floor(floors.currentFloor()).elevatorAnimator()->entity();
    const Entity& doors = *lobby.Find("Doors");
    _player.Do("look " + Play::SteadyTargetName(lobby));
    _player.Do("wait 0.5");
    const int from = floors.currentFloor();
    _player.Do("tap " + floors.floor(from).floorButtons().at(to)->entity().name());
    _app.Wait(kOnTheWaySeconds);
    // Once the cabin has gone, while the view still glides from the storey.
    if (ObjectInit* blocker = inFront.empty() ? nullptr : ObjectById(inFront)) {
      const Vector2 stop(floors.floor(from).elevatorPosition());
      ScreenButtons::LetGoHere(*blocker, {stop.x, floors.floor(from).transform().position().y + 1});
    }
    if (rider) {
      if (const auto drawn = DepthsDrawn(rider->entity()); drawn && !IsBehind(*drawn, doors)) {
        faults.push_back(where + ": on the way, it shows in front of the doors that shut on it");
      }
    }
    for (double waited = 0; waited < kMostSecondsToArrive && !WholeHouse::HasLiftArrived(to); waited += 0.25)
      _app.Wait(0.25);
    _app.Wait(kAtTheStopSeconds);
    if (!WholeHouse::HasLiftArrived(to)) {
      faults.push_back(where + ": the cabin has not come there with its doors open");
      return false;
    }
    if (id.empty()) return true;
    ++_rides;
    if (!(rider = ObjectById(id))) {
      faults.push_back(where + ": at the stop, it is gone");
      return false;
    }
    // Where something stands in front of the lift, it may step out to where it shows, and its rides end.
    if (Carrying::CarrierOf(*rider) != &cabin.GetInit()) {
      if (!rider->IsSnappedToSurface() || Play::SeenShareOf(rider->entity()) < kLeastSeen) {
        faults.push_back(where + ": at the stop, it has left the cabin's floor, and is not seen where it is");
      }
      return false;
    }
    CheckAtTheStop(*rider, to, where, faults);
    return true;
  }

  /// Drawn in front of the stop's lobby, its wall and doors, and seen through the doorway and round it. The lift's
  /// buttons beside the doorway stay in front.
  static void CheckAtTheStop(ObjectInit& rider, int storey, const std::string& where,
                             std::vector<std::string>& faults) {
    const Entity& lobby = WholeHouse::Floors().floor(storey).elevatorAnimator()->entity();
    const Option<std::pair<float, float>> drawn = DepthsDrawn(rider.entity());
    Option<std::pair<float, float>> wall = DepthsDrawn(*lobby.Find("Wall"));
    if (const auto doors = DepthsDrawn(*lobby.Find("Doors")); doors && wall)
      wall->first = std::min(wall->first, doors->first);
    if (drawn && wall && drawn->second >= wall->first) {
      faults.push_back(fmt::format("{}: at the stop it is drawn as deep as {:.2f}, behind the lobby at {:.2f}", where,
                                   drawn->second, wall->first));
    }
    const float seen = Play::SeenShareOf(rider.entity());
    if (seen < kLeastSeen) faults.push_back(fmt::format("{}: at the stop, {:.0f}% of it is seen", where, seen * 100));
  }

  /// Wholly behind what the doors draw.
  static bool IsBehind(std::pair<float, float> drawn, const Entity& doors) {
    const Option<std::pair<float, float>> shut = DepthsDrawn(doors);
    return !shut || drawn.first > shut->second;
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
  int _rides = 0;
};

std::string NameOf(Rider kind) {
  switch (kind) {
    case Rider::Doll: return "dolls";
    case Rider::Robot: return "the robot";
    case Rider::Car: return "the car";
    case Rider::Thing: return "a thing of each storey";
  }
  return "";
}

/// A shape of screen, and what rides.
class LiftRidersTest : public testing::TestWithParam<std::tuple<const char*, Rider>> {};

TEST_P(LiftRidersTest, WhatRidesTheLiftLiesBehindItsDoorsOnTheWayAndShowsInTheDoorwayAtEachStop) {
  const auto [size, kind] = GetParam();
  WholeHouse::ErrorLog errors;
  Riders riders(size);
  EXPECT_THAT(riders.Ride(kind), testing::IsEmpty()) << size << ", " << NameOf(kind);
  EXPECT_GT(riders.rides(), 0) << NameOf(kind) << " rode nowhere";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LiftRidersTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(Rider::Doll, Rider::Robot, Rider::Car, Rider::Thing)));

}  // namespace
}  // namespace Vozira
