// What a child lets go over the floor of a room comes to rest where it shows, and shows there again once the game has
// been started anew: in every storey, at every shape of screen, the floor of each room is given, one thing after
// another over a few places along it, the things of the storey that it takes, by a finger where it shows in view, and
// then copies of the room's own, so that they crowd there; once all have come down, each rests in sight, if need be
// out of view where it is in sight once the view comes there. Then the game is restarted as the toddler restarts it,
// into the storey itself and again into another one, from which the view goes to the storey; each time each lies
// where it rested, in sight there, and as much of it shows as before, or a third of it at least.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
constexpr float kLookSeconds = 1;
/// Where things are let go over the floor: along the room in view, in shares of the width of the room there, and from
/// the front of the floor back, in shares of its depth, or above its back edge, where nothing but the floor lies
/// below. And how many one after another at each.
constexpr std::array<Vector2, 3> kPlaces{{{0.3f, 1.2f}, {0.5f, 0.5f}, {0.7f, 0.2f}}};
constexpr int kAtEach = 2;
/// How many copies of the room's own things are let go after them over each place.
constexpr int kCopiesAtEach = 2;
/// How far a thing may lie from where it rested and still lie there.
constexpr float kSamePlace = 0.01f;
/// How much of a thing must show for a finger to find it, and by how much less a share of it in sight may be measured
/// again in the same place.
constexpr float kFindsIt = 1 / 3.f;
constexpr float kShareSlack = 0.01f;
/// The seconds in which a finger carries a thing over the floor, and then holds it still there.
constexpr float kCarrySeconds = 0.4f;
/// Where spawned things wait until a finger lets them go: in the part of the world that is kept free.
constexpr Vector3 kAside{10000, 20000, 0};

/// Where a thing came to rest.
struct Rested {
  std::string id;
  std::string where;  ///< How it was let go, for a fault.
  Vector2 at;
  std::string on;   ///< The id of what carries it.
  float shown = 0;  ///< The share of it in sight.
};

class FloorsAfterARestart {
 public:
  explicit FloorsAfterARestart(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What rested out of sight, before the restart or after it. `tried` gets each thing with where it was let go.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    Enter(storey);
    std::vector<std::string> faults;
    std::vector<std::string> given;
    for (const Walls& room : WholeHouse::RoomsOf(WholeHouse::Floors(), storey)) {
      LetGoOver(storey, room, given, tried, faults);
    }
    // Where each rests once all have come down, as the restart will save it.
    std::vector<Rested> rested;
    for (std::size_t each = 0; each < given.size(); ++each) {
      const std::string& id = given[each];
      const ObjectInit* thing = WholeHouse::ById(id);
      if (!thing || !LiesLoose(*thing)) continue;
      const std::string& where = tried[each];
      const float shown = InSight(id, where, faults);
      if (shown <= 0) continue;
      thing = WholeHouse::ById(id);
      rested.push_back({.id = id,
                        .where = where,
                        .at = Vector2(thing->position()),
                        .on = WholeHouse::HolderOf(*thing),
                        .shown = shown});
    }
    // As the toddler restarts the game: the title, and a storey from it, this one or another, from which the view
    // then comes here.
    for (const int enters : {storey, (storey + 1) % WholeHouse::Floors().floorCount()}) {
      _player.Do("restart");
      _player.Do("until exists PlayButton");
      Enter(enters);
      const std::string how =
          enters == storey ? "after a restart" : fmt::format("after a restart into storey {}", enters);
      for (const Rested& each : rested) StillInSight(each, how, faults);
    }
    return faults;
  }

 private:
  void Enter(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
  }

  /// What lies loose on a surface, where a finger may take it, switched on or not: out of view, culling may keep it
  /// off.
  static bool LiesLoose(const ObjectInit& object) {
    return object.IsSnappedToSurface() && object.HasProperty<IDraggable>() && object.HasProperty<ICustomSnapper>() &&
           !object.maybeSpecialLocationRx().value();
  }

  /// Whether a finger can take it where it rests, and it is not one of those that drive off by themselves.
  static bool IsToBeGiven(const ObjectInit& object, int storey, const ISurface& ground) {
    return LiesLoose(object) && !object.HasProperty<ICharacter>() && !Carrying::IsHeld(object) &&
           !dynamic_cast<const MovingRobotInit*>(&object) && WholeHouse::Floors().StoreyOf(object.entity()) == storey &&
           ground.CanSnap(object, object.sortingData());
  }

  /// The loose things of the storey that the floor takes, but for dolls, what drives off by itself and what was given
  /// already: those that lie in the room first, the biggest first, and then the rest of the storey's.
  static std::vector<ObjectInit*> Takes(int storey, const ISurface& ground, const Walls& room,
                                        const std::vector<std::string>& given) {
    std::vector<ObjectInit*> found;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsToBeGiven(*object, storey, ground) &&
          std::ranges::find(given, object->GetObjectId().text()) == given.end()) {
        found.push_back(object);
      }
    }
    const auto isInRoom = [&room](const ObjectInit* each) {
      const float x = each->position().x;
      return x >= room.left && x <= room.right;
    };
    std::ranges::sort(found, {},
                      [&](const ObjectInit* each) { return std::pair(!isInRoom(each), -WholeHouse::AreaOf(*each)); });
    return found;
  }

  /// The templates of the things of the room that the floor takes, by address.
  static std::vector<std::string> MadeThingsOf(int storey, const ISurface& ground, const Walls& room) {
    std::set<std::string> found;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const SpawnableLocation* made = object->objectLocation().AsSpawnable();
      const float x = object->position().x;
      if (made && x >= room.left && x <= room.right && IsToBeGiven(*object, storey, ground)) {
        found.insert(made->templateAddress.v);
      }
    }
    return {found.begin(), found.end()};
  }

  /// Brings the view to `x` on the storey and lets it settle.
  void LookAlong(int storey, float x) { WholeHouse::LookAlong(_player, storey, x, kLookSeconds); }

  /// Over each place along the room in view, things of the storey one after another, and then copies of the room's
  /// own: each rests in sight, or out of view. `given` and `tried` get each, in the same order.
  void LetGoOver(int storey, const Walls& room, std::vector<std::string>& given, std::vector<std::string>& tried,
                 std::vector<std::string>& faults) {
    const ISurface* ground = WholeHouse::Floors().groundOf(storey);
    if (!ground) return;
    LookAlong(storey, (room.left + room.right) / 2);
    const Rect view = WholeHouse::Camera().MainCamera().viewRect();
    const float left = std::max(room.left, view.xMin());
    const float right = std::min(room.right, view.xMax());
    const Bounds floor = ground->cachedCollider().bounds();
    const std::vector<std::string> made = MadeThingsOf(storey, *ground, room);
    std::size_t copies = 0;
    for (const Vector2& share : kPlaces) {
      const Vector2 over{left + (right - left) * share.x, floor.min().y + floor.size.y * share.y};
      for (int each = 0; each < kAtEach + kCopiesAtEach; ++each) {
        ground = WholeHouse::Floors().groundOf(storey);
        ObjectInit* thing = nullptr;
        if (each < kAtEach) {
          const std::vector<ObjectInit*> things = Takes(storey, *ground, room, given);
          thing = things.empty() ? nullptr : things.front();
        } else if (!made.empty()) {
          thing = Spawning::Spawn(kAside, TemplateAddress{made[copies++ % made.size()]}, ground->GetInit().resolver());
        }
        if (!thing) continue;
        const std::string id = thing->GetObjectId().text();
        given.push_back(id);
        tried.push_back(fmt::format("storey {} at {}: `{}` let go over the floor at {:.2f}", storey, _size,
                                    Play::SteadyTargetName(thing->entity()), over.x));
        LetGo(*thing, over, tried.back(), faults);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        const ObjectInit* landed = WholeHouse::ById(id);
        if (landed && IsInViewAndLoose(*landed) && !IsSeen(*landed)) {
          faults.push_back(
              fmt::format("{}: it comes to rest out of sight, behind {}", tried.back(), HidersOf(*landed)));
        }
      }
    }
  }

  /// By a finger, from where it lies, if it shows there in view enough for a finger to find it; else as a finger
  /// that has brought it from out of view lets go of it.
  void LetGo(ObjectInit& thing, Vector2 over, std::string& where, std::vector<std::string>& faults) {
    const Option<Vector2> to = Play::ScreenPointOf(thing.entity(), over - Vector2(Play::WorldPointOf(thing.entity())));
    if (!to || !Play::IsInView(thing.entity()) || Play::SeenShareOf(thing.entity()) < kFindsIt) {
      return ScreenButtons::LetGoHere(thing, over);
    }
    where += " by a finger";
    WholeHouse::TryLines(_player,
                         {fmt::format("down 0 {}@seen", Play::TargetName(thing.entity())),
                          fmt::format("move 0 {:.0f},{:.0f} in {}", to->x, to->y, kCarrySeconds),
                          fmt::format("wait {}", kCarrySeconds), "up 0"},
                         where, faults, kRestSeconds);
  }

  static bool IsInViewAndLoose(const ObjectInit& thing) {
    return WholeHouse::IsLoose(thing) && Play::IsInView(thing.entity());
  }

  /// The share of the thing of that id in sight, looked at: a fault, told with `where`, if none.
  float InSight(const std::string& id, const std::string& where, std::vector<std::string>& faults) {
    const ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || !WholeHouse::LookAt(_player, *thing) || !(thing = WholeHouse::ById(id))) {
      faults.push_back(fmt::format("{}: it rests where no view comes", where));
      return 0;
    }
    const float shown = ShownOf(*thing);
    if (shown <= 0) faults.push_back(fmt::format("{}: it rests out of sight, behind {}", where, HidersOf(*thing)));
    return shown;
  }

  /// It lies where it rested, and is at least in part in sight there, `how` the game was come back to.
  void StillInSight(const Rested& rested, const std::string& how, std::vector<std::string>& faults) {
    const std::string where = fmt::format("{}, {}", rested.where, how);
    const ObjectInit* thing = WholeHouse::ById(rested.id);
    if (!thing) return faults.push_back(fmt::format("{}: it is gone", where));
    // Its depth is the sort's to give.
    const std::string on = WholeHouse::HolderOf(*thing);
    const Vector2 at(thing->position());
    if (on != rested.on || glm::distance(at, rested.at) > kSamePlace) {
      faults.push_back(fmt::format("{}: it lies in `{}` at {:.3f},{:.3f}, not in `{}` at {:.3f},{:.3f}", where, on,
                                   at.x, at.y, rested.on, rested.at.x, rested.at.y));
    }
    // The same picture: what showed enough for a child to find it still does.
    const float shown = InSight(rested.id, where, faults);
    if (shown > 0 && shown < std::min(rested.shown, kFindsIt) - kShareSlack) {
      faults.push_back(fmt::format("{}: {:.2f} of it shows, not {:.2f}, behind {}", where, shown, rested.shown,
                                   HidersOf(*WholeHouse::ById(rested.id))));
    }
  }

  /// How much of it shows, but for what shut doors keep, or what a tap has drawn over the view on purpose,
  /// as a photo shown large, which another tap puts back.
  static float ShownOf(const ObjectInit& thing) {
    return std::max(Play::SeenShareOf(thing.entity(), WholeHouse::DoorsAround(thing)),
                    Play::SeenShareOf(thing.entity(), WholeHouse::ShutCurtains(WholeHouse::AllObjects())));
  }

  static bool IsSeen(const ObjectInit& thing) { return ShownOf(thing) > 0; }

  static std::string HidersOf(const ObjectInit& thing) {
    return fmt::format("{}", fmt::join(Play::HidersOf(thing.entity(), WholeHouse::DoorsAround(thing)), ", "));
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class FloorsAfterARestartTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(FloorsAfterARestartTest, WhatRestsInSightOnACrowdedFloorIsInSightThereAfterARestart) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  FloorsAfterARestart floors(size);
  std::vector<std::string> tried;
  EXPECT_THAT(floors.Play(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, FloorsAfterARestartTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
