// Whatever rides the lift shows at each stop. Every doll, the robot, the toy car and a loose thing of each storey, let
// go in the lift's cabin as a finger would, rides it to every storey in turn, and back to where a big thing has come to
// stand in front of the lift meanwhile: on the way it lies behind the doors that shut on it, and at each stop, once the
// doors stand open, it is on the cabin's floor or has stepped out where it shows, drawn in front of all of that
// storey's lobby, and seen. Each rides once more with a small thing of its storey, let go in the cabin where it was let
// go: at each stop, both are seen. And what the cabin holds as the house is left, which a start brings to
// the storey it enters, shows there where a doll, the robot or a big thing stands in front of the lift. So does what
// is let go in the cabin on its way, as it comes to a stop, and rides back to where a doll has come to stand in front
// of the lift meanwhile. At every shape of screen.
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
/// From its stop, where the cabin is nearly there: what is let go in it then has ridden most of the way.
constexpr float kNearTheStop = 0.4f;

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

  /// What went wrong, each with the rider and the stop. `withAThing`: each rides with the smallest loose thing in view
  /// of its storey, let go in the cabin just after it where it was let go.
  std::vector<std::string> Ride(Rider kind, bool withAThing = false) {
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
      if (RideEverywhere(storey, id, withAThing, faults)) storeysRidden.push_back(storey);
    }
    return faults;
  }

  /// What went wrong, each with the storey: on each storey in turn, one of the kind (or else the biggest thing in view)
  /// is let go in front of the lift; the cabin, empty, goes to another storey, where the smallest thing in view is let
  /// go in it; then the house starts again on the first storey, to which the start brings the cabin.
  std::vector<std::string> EnterWithACover(Rider kind) {
    std::vector<std::string> faults;
    for (int storey = 0; storey < WholeHouse::Floors().floorCount(); ++storey) {
      FloorManager& floors = WholeHouse::Floors();
      if (!floors.floor(storey).isFloorEnabled()) continue;
      if (floors.currentFloor() != storey && !RideTo(storey, {}, faults)) return faults;
      const Vector2 stop(floors.floor(storey).elevatorPosition());
      _player.Do("look " + Play::SteadyTargetName(floors.floor(storey).elevatorAnimator()->entity()));
      _player.Do("wait 0.5");
      const std::string cover = CoverOf(kind);
      if (cover.empty()) continue;
      ScreenButtons::LetGoHere(*ObjectById(cover), {stop.x, floors.floor(storey).transform().position().y + 1});
      _player.Do(fmt::format("wait {}", kRestSeconds));
      const int other = storey == 0 ? 1 : 0;
      if (!RideTo(other, {}, faults)) return faults;
      _player.Do("look " + Play::SteadyTargetName(floors.floor(other).elevatorAnimator()->entity()));
      _player.Do("wait 0.5");
      const std::string rider = OtherInView(cover, false);
      ISurface& cabin = *floors.elevatorSurface();
      const Bounds floor = cabin.cachedCollider().bounds();
      if (rider.empty()) continue;
      ScreenButtons::LetGoAt(_player, *ObjectById(rider), {floor.center.x, floor.max().y + 0.3f}, 0.1f);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      ObjectInit* inside = ObjectById(rider);
      if (!inside || Carrying::CarrierOf(*inside) != &cabin.GetInit()) continue;
      const std::string name = Play::SteadyTargetName(inside->entity());
      const std::string coverName = Play::SteadyTargetName(ObjectById(cover)->entity());
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      for (double waited = 0; waited < kMostSecondsToArrive && !WholeHouse::HasLiftArrived(storey); waited += 0.25)
        _app.Wait(0.25);
      _player.Do("look " + Play::SteadyTargetName(WholeHouse::Floors().floor(storey).elevatorAnimator()->entity()));
      _app.Wait(kAtTheStopSeconds);
      ++_rides;
      if (!(inside = ObjectById(rider))) {
        faults.push_back(fmt::format("storey {}: {} is gone", storey, name));
      } else if (const float seen = Play::SeenShareOf(inside->entity()); seen < kLeastSeen) {
        faults.push_back(fmt::format("entering storey {}: {} in the cabin shows {:.0f}%, behind {}", storey, name,
                                     seen * 100, fmt::join(Play::HidersOf(inside->entity()), ", ")));
      }
      // Out again, so that the next storey starts from an empty cabin, and the cover goes aside.
      const float ground = WholeHouse::Floors().floor(storey).transform().position().y + 1;
      for (const auto& [each, side] : {std::pair(rider, kBesideTheLobby), std::pair(cover, -kBesideTheLobby)}) {
        if (ObjectInit* out = ObjectById(each)) {
          ScreenButtons::LetGoAt(_player, *out, {stop.x + side, ground}, 0.1f);
          _player.Do(fmt::format("wait {}", kRestSeconds));
        }
      }
    }
    return faults;
  }

  /// What went wrong, each with the storeys: between each two storeys next to each other, both ways, the smallest thing
  /// in view is let go in the cabin as it is nearly there; on the ride back, a doll comes to stand in front of the lift
  /// where the cabin is called to, once it has left, and at that stop the thing must show.
  std::vector<std::string> LetGoInOnTheWay() {
    std::vector<std::string> faults;
    FloorManager& floors = WholeHouse::Floors();
    ISurface& cabin = *floors.elevatorSurface();
    for (int low = 0; low + 1 < floors.floorCount(); ++low) {
      for (const auto [from, to] : {std::pair(low, low + 1), std::pair(low + 1, low)}) {
        if (!floors.floor(from).isFloorEnabled() || !floors.floor(to).isFloorEnabled()) continue;
        if (floors.currentFloor() != from && !RideTo(from, {}, faults)) return faults;
        _player.Do("look " + Play::SteadyTargetName(floors.floor(from).elevatorAnimator()->entity()));
        _player.Do("wait 0.5");
        const std::string cover = CoverOf(Rider::Doll);
        const std::string rider = OtherInView(cover, false);
        if (cover.empty() || rider.empty()) continue;
        const std::string name = Play::SteadyTargetName(ObjectById(rider)->entity());
        _player.Do("tap " + floors.floor(from).floorButtons().at(to)->entity().name());
        const Vector2 stop(floors.floor(to).elevatorPosition());
        const auto isNearlyThere = [&cabin, stop] {
          return glm::distance(Vector2(cabin.GetInit().entity().transform().position()), stop) < kNearTheStop;
        };
        for (int frame = 0; frame < kMostSecondsToArrive / kFrameSeconds && !isNearlyThere(); ++frame) _app.Step();
        const Bounds floor = cabin.cachedCollider().bounds();
        ScreenButtons::LetGoHere(*ObjectById(rider), {floor.center.x, floor.max().y + 0.3f});
        _player.Do(fmt::format("wait {}", kRestSeconds));
        ObjectInit* inside = ObjectById(rider);
        if (!inside || Carrying::CarrierOf(*inside) != &cabin.GetInit()) continue;
        // Back, and as the cabin leaves, the doll comes to stand where it will stop.
        _player.Do("tap " + floors.floor(to).floorButtons().at(from)->entity().name());
        _app.Wait(kOnTheWaySeconds);
        const Vector2 back(floors.floor(from).elevatorPosition());
        const float ground = floors.floor(from).transform().position().y + 1;
        ScreenButtons::LetGoHere(*ObjectById(cover), {back.x, ground});
        for (double waited = 0; waited < kMostSecondsToArrive && !WholeHouse::HasLiftArrived(from); waited += 0.25)
          _app.Wait(0.25);
        _app.Wait(kAtTheStopSeconds);
        ++_rides;
        if (!(inside = ObjectById(rider))) {
          faults.push_back(fmt::format("storeys {} and {}: {} is gone", to, from, name));
        } else if (const float seen = Play::SeenShareOf(inside->entity()); seen < kLeastSeen) {
          faults.push_back(
              fmt::format("{}, let go in the cabin as it came to storey {}, shows {:.0f}% back on storey "
                          "{}, on `{}`, behind {}",
                          name, to, seen * 100, from, WholeHouse::HolderOf(*inside),
                          fmt::join(Play::HidersOf(inside->entity()), ", ")));
        }
        // Out again, so that the next ride starts from an empty cabin, and the doll goes aside.
        for (const auto& [each, side] : {std::pair(rider, kBesideTheLobby), std::pair(cover, -kBesideTheLobby)}) {
          if (ObjectInit* out = ObjectById(each)) {
            ScreenButtons::LetGoAt(_player, *out, {back.x + side, ground}, 0.1f);
            _player.Do(fmt::format("wait {}", kRestSeconds));
          }
        }
      }
    }
    return faults;
  }

  int rides() const { return _rides; }

 private:
  /// Whether it rode: it is taken where it is, as the lift and a finger would carry it, unless it is out of sight
  /// there on purpose, in a shut cupboard. With a thing, that is let go in the cabin first, and rides along.
  bool RideEverywhere(int storey, const std::string& id, bool withAThing, std::vector<std::string>& faults) {
    FloorManager& floors = WholeHouse::Floors();
    ISurface& cabin = *floors.elevatorSurface();
    if (floors.currentFloor() != storey && !RideTo(storey, {}, faults)) return false;
    std::vector<std::string> riders{id};
    if (withAThing) {
      if (!LookAt(id)) return false;
      if (const std::string thing = OtherInView(id, false); !thing.empty()) riders.push_back(thing);
    }
    const Bounds floor = cabin.cachedCollider().bounds();
    for (const std::string& each : std::vector(riders)) {
      if (!LookAt(each)) return false;
      ObjectInit* rider = ObjectById(each);
      const std::string name = Play::SteadyTargetName(rider->entity());
      ScreenButtons::LetGoAt(_player, *rider, {floor.center.x, floor.max().y + 0.3f}, 0.1f);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!(rider = ObjectById(each)) || Carrying::CarrierOf(*rider) != &cabin.GetInit()) {
        // Where the cabin has no room in sight for both, the thing lands beside it, as it should.
        if (each != id) {
          std::erase(riders, each);
          continue;
        }
        faults.push_back(fmt::format("{}, let go in the cabin on storey {}, is not on its floor", name, storey));
        return false;
      }
    }
    // As it leaves alone, the biggest thing in view comes to stand in front of the lift, where the rider comes back to.
    const std::string blocker = withAThing ? "" : OtherInView(id, true);
    _isACoverBeforeTheLift = !blocker.empty();
    for (int step = 1; step <= floors.floorCount(); ++step) {
      const int to = (storey + step) % floors.floorCount();
      if (floors.floor(to).isFloorEnabled() && !RideTo(to, riders, faults, step == 1 ? blocker : "")) break;
    }
    // Out again, beside the lobby, so that the next rides alone and into a lift that nothing stands in front of.
    const float ground = floors.floor(floors.currentFloor()).transform().position().y + 1;
    std::vector<std::pair<std::string, float>> out{{blocker, -kBesideTheLobby}};
    for (std::size_t i = 0; i < riders.size(); ++i) out.emplace_back(riders[i], kBesideTheLobby - 2.f * i);
    for (const auto& [each, side] : out) {
      if (ObjectInit* taken = each.empty() ? nullptr : ObjectById(each)) {
        ScreenButtons::LetGoAt(_player, *taken, {floor.center.x + side, ground}, 0.1f);
        _player.Do(fmt::format("wait {}", kRestSeconds));
      }
    }
    return true;
  }

  /// Whether the view has come to it where it is, and it is switched on there.
  bool LookAt(const std::string& id) {
    ObjectInit* rider = ObjectById(id);
    if (!rider) return false;
    try {
      _player.Do("look " + Play::SteadyTargetName(rider->entity()));
    } catch (const Play::ScriptError&) {
      return false;
    }
    _player.Do("wait 0.5");
    return (rider = ObjectById(id)) && rider->entity().activeInHierarchy();
  }

  /// One of the kind, wherever it is, or for a thing the biggest in view.
  static std::string CoverOf(Rider kind) {
    if (kind == Rider::Thing) return OtherInView("", true);
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsOf(*object, kind) && !object->maybeSpecialLocationRx().value()) return object->GetObjectId().text();
    }
    return "";
  }

  /// The id of the biggest, or else the smallest, loose thing in view but the rider, or nothing.
  static std::string OtherInView(const std::string& id, bool isBiggest) {
    const ObjectInit* found = nullptr;
    float foundArea = 0;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->GetObjectId().text() == id || !IsOf(*object, Rider::Thing) ||
          object->maybeSpecialLocationRx().value() || !Play::IsInView(object->entity())) {
        continue;
      }
      const float area = object->sortingData().size.x * object->sortingData().size.y;
      if (isBiggest ? area <= foundArea : (found && area >= foundArea) || area == 0) continue;
      found = object;
      foundArea = area;
    }
    return found ? found->GetObjectId().text() : "";
  }

  /// Takes the lift to the storey, with the riders of those ids checked on the way and at the stop. What has the id
  /// `inFront` comes to stand in front of the lift as it leaves.
  bool RideTo(int to, const std::vector<std::string>& ids, std::vector<std::string>& faults,
              const std::string& inFront = "") {
    FloorManager& floors = WholeHouse::Floors();
    const ISurface& cabin = *floors.elevatorSurface();
    const int from = floors.currentFloor();
    const auto where = [&](const std::string& id) {
      const ObjectInit* rider = ObjectById(id);
      return fmt::format("{}{}, riding from storey {} to {}", rider ? Play::SteadyTargetName(rider->entity()) : id,
                         ids.size() > 1 ? fmt::format(" (with {})", fmt::join(ids, ", ")) : "", from, to);
    };
    const Entity& lobby = floors.floor(from).elevatorAnimator()->entity();
    const Entity& doors = *lobby.Find("Doors");
    _player.Do("look " + Play::SteadyTargetName(lobby));
    _player.Do("wait 0.5");
    _player.Do("tap " + floors.floor(from).floorButtons().at(to)->entity().name());
    _app.Wait(kOnTheWaySeconds);
    // Once the cabin has gone, while the view still glides from the storey.
    if (ObjectInit* blocker = inFront.empty() ? nullptr : ObjectById(inFront)) {
      const Vector2 stop(floors.floor(from).elevatorPosition());
      ScreenButtons::LetGoHere(*blocker, {stop.x, floors.floor(from).transform().position().y + 1});
    }
    for (const std::string& id : ids) {
      const ObjectInit* rider = ObjectById(id);
      const auto drawn = rider ? DepthsDrawn(rider->entity()) : None;
      if (drawn && !IsBehind(*drawn, doors)) {
        faults.push_back(where(id) + ": on the way, it shows in front of the doors that shut on it");
      }
    }
    for (double waited = 0; waited < kMostSecondsToArrive && !WholeHouse::HasLiftArrived(to); waited += 0.25)
      _app.Wait(0.25);
    _app.Wait(kAtTheStopSeconds);
    if (!WholeHouse::HasLiftArrived(to)) {
      faults.push_back(
          fmt::format("riding from storey {} to {}: the cabin has not come there with its doors open", from, to));
      return false;
    }
    if (ids.empty()) return true;
    ++_rides;
    bool isStillInside = true;
    for (const std::string& id : ids) {
      ObjectInit* rider = ObjectById(id);
      if (!rider) {
        faults.push_back(where(id) + ": at the stop, it is gone");
        return false;
      }
      // Where something has come to stand in front of the lift, it may step out to where it shows, and its rides end;
      // but not for what rides with it. What drives by itself may drive out once the doors open.
      if (Carrying::CarrierOf(*rider) != &cabin.GetInit()) {
        if (!_isACoverBeforeTheLift && !IsOf(*rider, Rider::Robot) && !IsOf(*rider, Rider::Car)) {
          faults.push_back(fmt::format("{}: at the stop, it has stepped out of the cabin, to `{}`", where(id),
                                       WholeHouse::HolderOf(*rider)));
        } else if (!rider->IsSnappedToSurface() || Play::SeenShareOf(rider->entity()) < kLeastSeen) {
          faults.push_back(where(id) + ": at the stop, it has left the cabin's floor, and is not seen where it is");
        }
        isStillInside = false;
        continue;
      }
      CheckAtTheStop(*rider, to, where(id), faults);
    }
    return isStillInside;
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
  bool _isACoverBeforeTheLift = false;  ///< Whether something is let go in front of the lift on the ride.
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

TEST_P(LiftRidersTest, WhatRidesWithASmallThingLetGoOverItLeavesItInSightAtEachStop) {
  const auto [size, kind] = GetParam();
  WholeHouse::ErrorLog errors;
  Riders riders(size);
  EXPECT_THAT(riders.Ride(kind, true), testing::IsEmpty()) << size << ", " << NameOf(kind) << ", with a thing";
  EXPECT_GT(riders.rides(), 0) << NameOf(kind) << " rode nowhere";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LiftRidersTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(Rider::Doll, Rider::Robot, Rider::Car, Rider::Thing)));

/// A shape of screen, and what stands in front of the lift: the car is too small to hide what rides.
class LiftCoversTest : public testing::TestWithParam<std::tuple<const char*, Rider>> {};

TEST_P(LiftCoversTest, WhatTheCabinHoldsShowsOnTheStoreyThatTheHouseIsEnteredAtWhereOneStandsBeforeTheLift) {
  const auto [size, kind] = GetParam();
  WholeHouse::ErrorLog errors;
  Riders riders(size);
  EXPECT_THAT(riders.EnterWithACover(kind), testing::IsEmpty()) << size << ", " << NameOf(kind);
  EXPECT_GT(riders.rides(), 0) << "nothing rode in front of " << NameOf(kind);
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LiftCoversTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(Rider::Doll, Rider::Robot, Rider::Thing)));

/// A shape of screen.
class LiftOnItsWayTest : public testing::TestWithParam<const char*> {};

TEST_P(LiftOnItsWayTest, WhatIsLetGoInTheCabinOnItsWayShowsOnTheWayBackWhereADollHasComeToStandBeforeTheLift) {
  WholeHouse::ErrorLog errors;
  Riders riders(GetParam());
  EXPECT_THAT(riders.LetGoInOnTheWay(), testing::IsEmpty()) << GetParam();
  EXPECT_GT(riders.rides(), 0) << "nothing was let go in the cabin on its way";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LiftOnItsWayTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
