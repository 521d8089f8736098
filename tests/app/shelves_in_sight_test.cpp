// What a child puts on a shelf, a rack or into a compartment hides nothing there: in every storey, at every shape of
// screen, every top of the storey but its floor and the lift's cabin, with its doors open where it has any, is laid
// full of the smallest things that it takes, side by side, the floor in view below it crowded with what else the
// storey has, as a long play leaves a kitchen; then each of the two biggest that it takes, with all that they carry,
// as the basket with its yarn, is let go by a finger in front of them, among them and behind them. It rests in sight
// or out of view, and hides wholly nothing that showed before; and what showed on the top shows again once its doors
// have been shut and opened.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/interaction/carrying.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/states/door.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// How many of the biggest things are let go over a top once it is full.
constexpr std::size_t kBig = 2;
/// How far above the top a finger lets go of a thing, as a child's does over a shelf.
constexpr float kAbove = 0.3f;
/// How far apart the rows of things on a floor lie, from its front edge back, and a hair by which each next thing
/// lies further back than the one before.
constexpr float kRowDepth = 0.12f;
constexpr float kRowStep = 0.05f;
constexpr float kTieBreak = 0.002f;
/// Of each thing laid out, the share of its width by which the next one lies further along: on a crowded floor they
/// stand over each other in part.
constexpr float kOverlap = 0.6f;

/// The part of the top that a finger reaches into: the front edge, the middle and the back edge, by height.
enum class Where { InFront, Among, Behind };

constexpr std::string_view NameOf(Where where) {
  switch (where) {
    case Where::InFront: return "in front of";
    case Where::Among: return "among";
    case Where::Behind: return "behind";
  }
  return "";
}

class ShelvesInSight {
 public:
  explicit ShelvesInSight(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What rested wholly hidden. `tried` gets each top with what was put on it.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    Enter(storey);
    std::vector<std::string> faults;
    OpenAllDoors(storey);
    const std::vector<std::string> tops = WholeHouse::TopsOf(storey);
    for (const std::string& id : tops) Fill(storey, id, tried, faults);
    return faults;
  }

 private:
  /// The ids of what shows of the storey's loose things in view that lie on `top`.
  static std::set<std::string> ShownIds(int storey, const ObjectInit& top) {
    std::set<std::string> ids;
    for (const auto& [object, at] : WholeHouse::ShownNow(storey)) {
      if (Carrying::IsOrRestsOn(*object, top)) ids.insert(object->GetObjectId().text());
    }
    return ids;
  }

  /// Of what showed, what is in view and at rest now is at least in part in sight: a fault, told with `where`, for
  /// each that is not.
  void StillInSight(const std::set<std::string>& ids, const std::string& where, std::vector<std::string>& faults) {
    std::map<std::string, Vector3> were;
    for (const std::string& id : ids) {
      if (const ObjectInit* object = WholeHouse::ById(id)) were[id] = object->position();
    }
    _player.Do("wait 0.5");
    for (const auto& [id, was] : were) {
      const ObjectInit* object = WholeHouse::ById(id);
      if (!object || glm::distance(was, object->position()) > WholeHouse::kAtRest ||
          !object->entity().activeInHierarchy() || !Play::IsInView(object->entity())) {
        continue;
      }
      const Entity* doors = WholeHouse::DoorsAround(*object);
      if (Play::SeenShareOf(object->entity(), doors) > 0) continue;
      faults.push_back(fmt::format("{}: `{}` in `{}` is hidden, behind {}", where,
                                   Play::SteadyTargetName(object->entity()), WholeHouse::HolderOf(*object),
                                   fmt::join(Play::HidersOf(object->entity(), doors), ", ")));
    }
  }

  /// Unless the tray or a holder took it, it rests in sight, or out of view.
  static void RestsInSight(const std::string& id, const std::string& where, std::vector<std::string>& faults) {
    const ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || thing->maybeSpecialLocationRx().value() || !WholeHouse::IsLoose(*thing) ||
        !Play::IsInView(thing->entity())) {
      return;
    }
    const Entity* doors = WholeHouse::DoorsAround(*thing);
    if (Play::SeenShareOf(thing->entity(), doors) > 0) return;
    faults.push_back(fmt::format("{}: it rests in `{}` out of sight, behind {}", where, WholeHouse::HolderOf(*thing),
                                 fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
  }

  void Enter(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
  }

  /// The doors of the storey's furniture, each as a finger taps it.
  static std::vector<const ClickablePartDoorInit*> LeavesOf(int storey) {
    std::vector<const ClickablePartDoorInit*> doors;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* door = object->GetProperty<Door>();
      if (!door || WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
      for (const auto& each : door->initDoors()) doors.push_back(each.get());
    }
    return doors;
  }

  void Tap(const ClickablePartDoorInit& door) {
    const Entity& leaf = door.backing().entity();
    _player.Do("look " + Play::SteadyTargetName(leaf));
    _player.Do("wait 1");
    _player.Do("tap " + Play::TargetName(leaf));
    _player.Do("wait 1");
  }

  void OpenAllDoors(int storey) {
    for (const ClickablePartDoorInit* door : LeavesOf(storey)) {
      if (!door->IsOpened().value()) Tap(*door);
    }
  }

  /// The loose things of the storey that `place` takes, but for dolls, what is given already, what carries it and what
  /// lies on it, by the area of all that each carries with it: the least first.
  static std::vector<ObjectInit*> Takes(int storey, const ObjectInit& place, const std::set<std::string>& given) {
    const ISurface& surface = *place.GetProperty<ISurface>();
    std::vector<ObjectInit*> found;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!LiesLoose(*object) || object->HasProperty<ICharacter>() || Carrying::IsHeld(*object) || DrivesOff(*object) ||
          given.contains(object->GetObjectId().text()) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          Carrying::IsOrRestsOn(*object, place) || Carrying::IsOrRestsOn(place, *object) ||
          !surface.CanSnap(*object, object->sortingData())) {
        continue;
      }
      found.push_back(object);
    }
    std::ranges::sort(found, {}, AreaWithLoad);
    return found;
  }

  /// What lies loose on a surface, where a finger may take it, switched on or not: out of view, culling may keep it
  /// off, as the living room's basket.
  static bool LiesLoose(const ObjectInit& object) {
    return object.IsSnappedToSurface() && object.HasProperty<IDraggable>() && !object.maybeSpecialLocationRx().value();
  }

  /// The ward's robot drives after the view as soon as a finger lets go of it: where it stops is a mover's to judge.
  static bool DrivesOff(const ObjectInit& object) { return dynamic_cast<const MovingRobotInit*>(&object) != nullptr; }

  static float AreaWithLoad(ObjectInit* object) {
    float area = 0;
    for (const ObjectInit* each : object->GetThisAndAllSnappedObjects()) area += WholeHouse::AreaOf(*each);
    return area;
  }

  /// Puts it on the surface with its foot there, as the last sort of a long play may have left it.
  static void PutOn(ObjectInit& thing, ISurface& surface, Vector2 foot) {
    thing.TrySurfaceUnsnap();
    if (Carrying::CarrierOf(thing)) thing.LeaveCarrier(true);
    thing.transform().SetPosition({foot - thing.sortingData().bottomOffset, thing.position().z});
    surface.SnapSomethingToIt(thing, true);
    thing.SetSortingPosition(foot, true);
  }

  /// Lays the things side by side along the surface in rows, from `front` back by `rowDepth`, over the part of it
  /// between `left` and `right`, as long as there is room; the ids of those laid, in order.
  static std::vector<std::string> LayOut(ISurface& surface, const std::vector<ObjectInit*>& things, float left,
                                         float right, float front, float back, float rowDepth) {
    const Collider& top = surface.cachedCollider();
    std::vector<std::string> laid;
    std::size_t next = 0;
    for (float y = front; y <= back && next < things.size(); y += rowDepth) {
      float x = left;
      while (next < things.size()) {
        ObjectInit& thing = *things[next];
        const float width = thing.sortingData().size.x;
        if (x + width > right) break;
        // A hair further back each, so that no two tie in the draw order, which a sort may turn either way.
        const Vector2 foot(x + width / 2, y + kTieBreak * static_cast<float>(laid.size()));
        x += width * kOverlap;
        if (!top.OverlapPoint(foot)) continue;
        PutOn(thing, surface, foot);
        laid.push_back(thing.GetObjectId().text());
        ++next;
      }
    }
    return laid;
  }

  /// The top laid full of its smallest things, and the floor in view below it crowded with what else there is, as a
  /// long play leaves a kitchen; then each of the biggest that it takes let go in front of them, among them and behind
  /// them; its doors, where it has any, shut and opened again.
  void Fill(int storey, const std::string& id, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* place = WholeHouse::ById(id);
    if (!place || !WholeHouse::LookAt(_player, *place)) return;
    ISurface& surface = *place->GetProperty<ISurface>();
    if (!surface.IsActive() || !surface.cachedCollider().isActiveAndEnabled() ||
        &surface == WholeHouse::Floors().elevatorSurface()) {
      return;
    }
    const Bounds top = surface.cachedCollider().bounds();
    const Rect view = WholeHouse::Camera().MainCamera().viewRect();
    const std::string name = Play::SteadyTargetName(place->entity());
    std::set<std::string> given;
    std::vector<ObjectInit*> things = Takes(storey, *place, given);
    // The biggest are kept for the finger; the smallest fill the top.
    std::vector<std::string> big;
    for (std::size_t i = 0; i < kBig && i < things.size(); ++i) {
      big.push_back(things[things.size() - 1 - i]->GetObjectId().text());
      given.insert(big.back());
    }
    std::erase_if(things, [&](const ObjectInit* each) { return given.contains(each->GetObjectId().text()); });
    std::erase_if(things, [](ObjectInit* each) { return each->GetThisAndAllSnappedObjects().size() != 1; });
    const std::vector<std::string> small = LayOut(surface, things, std::max(top.min().x, view.xMin()),
                                                  std::min(top.max().x, view.xMax()), top.center.y, top.center.y, 1);
    if (small.empty() || big.empty()) return;
    given.insert(small.begin(), small.end());
    if (ISurface* ground = WholeHouse::Floors().groundOf(storey); ground && ground != &surface) {
      std::vector<ObjectInit*> rest;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        if (LiesLoose(*object) && !object->HasProperty<ICharacter>() && !Carrying::IsHeld(*object) &&
            !given.contains(object->GetObjectId().text()) &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey && !Carrying::IsOrRestsOn(*object, *place) &&
            !DrivesOff(*object) && ground->CanSnap(*object, object->sortingData())) {
          rest.push_back(object);
        }
      }
      const Bounds floor = ground->cachedCollider().bounds();
      LayOut(*ground, rest, view.xMin(), view.xMax(), floor.min().y + kRowStep, floor.max().y, kRowDepth);
    }
    place->commonArgs().sortingEventHandler.onSort.Push();
    _player.Do(fmt::format("wait {}", kRestSeconds));
    std::vector<std::string> names;
    for (const std::string& each : small) {
      if (const ObjectInit* thing = WholeHouse::ById(each)) names.push_back(Play::SteadyTargetName(thing->entity()));
    }
    for (const std::string& each : big) {
      for (const Where where : {Where::InFront, Where::Among, Where::Behind}) {
        ObjectInit* thing = WholeHouse::ById(each);
        if (!thing || !(place = WholeHouse::ById(id)) || !WholeHouse::LookAt(_player, *place)) return;
        const float y = where == Where::InFront ? top.min().y : where == Where::Among ? top.center.y : top.max().y;
        const std::string what =
            fmt::format("storey {} at {}: `{}` let go {} `{}` on `{}`", storey, _size,
                        Play::SteadyTargetName(thing->entity()), NameOf(where), fmt::join(names, "`, `"), name);
        tried.push_back(what);
        const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
        ScreenButtons::LetGoHere(*thing, {top.center.x, y + kAbove});
        _player.Do(fmt::format("wait {}", kRestSeconds));
        RestsInSight(each, what, faults);
        if (const ObjectInit* landed = WholeHouse::ById(each)) WholeHouse::HidesNothing(shown, *landed, what, faults);
      }
    }
    // Shut, the doors hide what lies inside on purpose; opened again, all that showed shows again.
    const Door* door = (place = WholeHouse::ById(id)) ? DoorsOf(*place) : nullptr;
    if (!door || !WholeHouse::LookAt(_player, *place)) return;
    const std::set<std::string> before = ShownIds(storey, *place);
    for (const auto& leaf : door->initDoors()) Tap(*leaf);
    for (const auto& leaf : door->initDoors()) Tap(*leaf);
    if (!(place = WholeHouse::ById(id)) || !WholeHouse::LookAt(_player, *place)) return;
    StillInSight(before, fmt::format("storey {} at {}: `{}` once its doors were shut and opened", storey, _size, name),
                 faults);
  }

  /// The doors of the furniture that the top is part of, or null.
  static const Door* DoorsOf(const ObjectInit& place) {
    for (const Entity* carrier = &place.entity(); carrier; carrier = carrier->parent()) {
      const ObjectInit* furniture = WholeHouse::ObjectOf(*carrier);
      if (const Door* door = furniture ? furniture->GetProperty<Door>() : nullptr) return door;
    }
    return nullptr;
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class ShelvesInSightTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(ShelvesInSightTest, WhatIsPutOnAShelfInFrontOfAmongOrBehindOthersHidesNoneOfThem) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  ShelvesInSight shelves(size);
  std::vector<std::string> tried;
  EXPECT_THAT(shelves.Play(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, ShelvesInSightTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
