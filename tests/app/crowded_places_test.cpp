// What a child lets go over a place that fills up, one thing after another and then two at once, comes to rest where it
// shows, and leaves in sight what lay there already: in every storey, at every shape of screen, every table, shelf and
// counter but the floor, the lowest first, so that a full shelf comes to lie over another full one, as the wardrobe's;
// and every holder, the loose ones too, as the basket, given two things in one moment, as two fingers let go at once.
// Nothing that a finger can take, in view and at rest, is then wholly hidden: the measure of the toddler's checks.
// And what is let go over things at one end of a top, where the view's edge leaves only that end of it in view, leaves
// them in sight, and rests in sight itself or out of view: with no place in view on that top where all show, it comes
// down in front of them, on what lies below. At both ends of every top, three things of differing sizes that it
// takes, the least first or the biggest, one after another over the same place.
// And every top, and the ground of every room in view, filled until what is let go over it no longer stays there in
// view, over what lies below it full or free: a thing of each size let go over it then rests seen, in the room and on
// the storey it was let go in, clear of the screen's buttons, and hides nothing whole; nor does anything after a
// restart puts them all back.
// And on every deep surface, a ground, a field or a deep top, its front row in each room crowded from end to end
// with what else of the storey it takes, the least thing, one in between, the biggest and a doll, each let go over the
// first, the middle and the last of that row, below its front edge, at it and just above it, rests at least in part in
// sight, in the room where it was let go and clear of the buttons of the screen, and hides wholly nothing that showed
// before: there is room further back, behind what it would hide and over what stands in front of it.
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
#include "game/devices/camera/photo.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// Let go one after another over each place, before two more are let go together.
constexpr int kOneAfterAnother = 4;
/// How far above the top of a place a finger lets go, as a child's does over a shelf.
constexpr float kAbove = 0.3f;
constexpr float kLookSeconds = 1;
/// How far the first thing lies from the end of a top, and the view's edge beyond it.
constexpr float kInside = 0.05f;
constexpr float kBeyond = 0.2f;
/// How near the view must come to where it was sent for the end to be the only part of the top in view.
constexpr float kViewSlack = 0.05f;
/// How deep a surface is that has room behind its front row, and the step by which its front edge is sought.
constexpr float kDeep = 0.5f;
constexpr float kRowStep = 0.02f;
constexpr float kTieBreak = 0.002f;
/// How far below and above its front row a finger lets go of a thing.
constexpr std::array kOverTheFront{-0.3f, 0.f, 0.1f};
/// How many things at most fill a top, and how many in a row that no longer stay there tell that it is full.
constexpr int kMostFillers = 16;
constexpr int kFullAfter = 2;
/// A ground takes more, and its rooms are found a step at a time along it.
constexpr int kMostGroundFillers = 40;
constexpr float kRoomStep = 0.5f;

class CrowdedPlaces {
 public:
  explicit CrowdedPlaces(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What came to rest wholly hidden. `tried` gets each place with what it was given.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    for (const std::string& id : WholeHouse::TopsOf(storey)) Crowd(storey, id, tried, faults);
    for (const std::string& id : WholeHouse::HoldersOf(storey)) GiveTwoAtOnce(storey, id, tried, faults);
    return faults;
  }

  /// What came to rest out of sight, out of its room or storey, or under a button, or hid another whole, where each top
  /// was filled and things of three sizes were let go over its middle; and what is hidden at each top after a restart.
  std::vector<std::string> PlayFull(int storey, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    // The grounds first, so that what falls past a full top comes down over a ground full in view.
    FillGrounds(storey, tried, faults);
    for (const std::string& id : WholeHouse::TopsOf(storey)) Fill(storey, id, tried, faults);
    // And as a load puts them all back.
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : WholeHouse::TopsOf(storey)) {
      const ObjectInit* top = WholeHouse::ById(id);
      if (top && WholeHouse::LookAt(_player, *top)) {
        WholeHouse::NothingAtRestIsHidden(
            _player, storey,
            fmt::format("storey {} at {}: `{}` after a restart", storey, _size, Play::SteadyTargetName(top->entity())),
            faults);
      }
    }
    return faults;
  }

  /// What came to rest hidden where things were let go over an end of each top, the view's edge just beyond the first.
  std::vector<std::string> PlayEnds(int storey, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    const ISurface* cabin = WholeHouse::Floors().elevatorSurface();
    for (const std::string& id : WholeHouse::TopsOf(storey)) {
      // The lift's cabin, a narrow box as a whole in view, fills up with each end's things: the riders' sweep has it.
      const ObjectInit* top = WholeHouse::ById(id);
      if (!top || top->GetProperty<ISurface>() == cabin) continue;
      for (const bool isLeftEnd : {true, false}) {
        for (const bool isLittleFirst : {true, false}) PlayAtEnd(storey, id, isLeftEnd, isLittleFirst, tried, faults);
      }
    }
    return faults;
  }

  /// What rested hidden, over another wholly, out of its room or under a button, where things were let go at the front
  /// of each deep surface of the storey, its front row crowded in each room that it reaches into.
  std::vector<std::string> PlayFrontRows(int storey, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    std::vector<std::string> ids = WholeHouse::TopsOf(storey);
    const FloorManager& floors = WholeHouse::Floors();
    if (const ISurface* ground = floors.groundOf(storey)) ids.push_back(ground->GetInit().GetObjectId().text());
    std::vector<Walls> rooms;
    for (Entity* room : floors.floor(storey).entity().children()) {
      Entity* backdrop = room->Find("Backdrop");
      if (!backdrop) continue;
      if (const Option<Walls> walls = floors.WallsAt(Vector2(Play::WorldPointOf(*backdrop)))) rooms.push_back(*walls);
    }
    for (const std::string& id : ids) {
      const ObjectInit* place = WholeHouse::ById(id);
      if (!place || place->GetProperty<ISurface>() == floors.elevatorSurface()) continue;
      const Collider& top = place->GetProperty<ISurface>()->cachedCollider();
      const Bounds bounds = top.bounds();
      if (!top.isActiveAndEnabled() || bounds.size.y < kDeep) continue;
      for (const Walls& room : rooms) {
        const float left = std::max(room.left, bounds.min().x);
        const float right = std::min(room.right, bounds.max().x);
        if (left < right) CrowdTheFront(storey, id, room, (left + right) / 2, tried, faults);
      }
    }
    return faults;
  }

 private:
  /// Of the storey's loose things that `fits`, but for those of `besides`, what carries another and what carries
  /// `place`: the least, one in between and the biggest, and a doll, each if there is one.
  template <class Fits>
  static std::vector<ObjectInit*> EachSize(int storey, const ObjectInit& place, const std::set<std::string>& besides,
                                           Fits fits) {
    std::vector<ObjectInit*> things;
    ObjectInit* doll = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || Carrying::IsHeld(*object) ||
          besides.contains(object->GetObjectId().text()) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          Carrying::IsOrRestsOn(place, *object) || object->GetThisAndAllSnappedObjects().size() != 1 ||
          !fits(*object)) {
        continue;
      }
      if (!object->HasProperty<ICharacter>()) {
        things.push_back(object);
      } else if (!doll) {
        doll = object;
      }
    }
    std::ranges::sort(things, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    std::vector<ObjectInit*> each;
    if (!things.empty()) each = {things.front(), things[things.size() / 2], things.back()};
    each.erase(std::unique(each.begin(), each.end()), each.end());
    if (doll) each.push_back(doll);
    return each;
  }

  /// Brings the view to `x` on the storey and lets it settle.
  void LookAlong(int storey, float x) { WholeHouse::LookAlong(_player, storey, x, kLookSeconds); }

  /// Its front row in the room, where the view has it round `middle`, is crowded from end to end with what else of the
  /// storey it takes, side by side, and each of four, of each size and a doll, is let go over the first, the middle and
  /// the last of them, below, at and just above the front edge.
  void CrowdTheFront(int storey, const std::string& id, const Walls& room, float middle,
                     std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* place = WholeHouse::ById(id);
    if (!place) return;
    LookAlong(storey, middle);
    ISurface& surface = *place->GetProperty<ISurface>();
    const Collider& top = surface.cachedCollider();
    const Bounds bounds = top.bounds();
    const Rect view = WholeHouse::Camera().MainCamera().viewRect();
    float front = bounds.min().y;
    while (!top.OverlapPoint({middle, front}) && front < bounds.max().y) front += kRowStep;
    const auto takes = [&surface](const ObjectInit& thing) { return surface.CanSnap(thing, thing.sortingData()); };
    std::vector<std::string> ids;
    std::set<std::string> dropped;
    for (const ObjectInit* each : EachSize(storey, *place, {}, takes)) {
      ids.push_back(each->GetObjectId().text());
      dropped.insert(ids.back());
    }
    const float from = std::max({room.left, bounds.min().x, view.xMin()});
    const float to = std::min({room.right, bounds.max().x, view.xMax()});
    std::vector<std::pair<std::string, float>> row;
    float left = from;
    for (ObjectInit* each : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*each) || Carrying::IsHeld(*each) || dropped.contains(each->GetObjectId().text()) ||
          WholeHouse::Floors().StoreyOf(each->entity()) != storey || Carrying::IsOrRestsOn(*place, *each) ||
          each->GetThisAndAllSnappedObjects().size() != 1 || !takes(*each)) {
        continue;
      }
      const SortingData& sorting = each->sortingData();
      // A hair further back each, so that no two tie in the draw order, which a sort may turn either way.
      const Vector2 foot(left + sorting.size.x / 2, front + kTieBreak * static_cast<float>(row.size()));
      if (left + sorting.size.x > to) continue;
      if (!top.OverlapPoint(foot)) continue;
      left += sorting.size.x;
      each->TrySurfaceUnsnap();
      if (Carrying::CarrierOf(*each)) each->LeaveCarrier(true);
      each->transform().SetPosition({foot - sorting.bottomOffset, each->position().z});
      surface.SnapSomethingToIt(*each, true);
      each->SetSortingPosition(foot, true);
      row.emplace_back(Play::SteadyTargetName(each->entity()), foot.x);
    }
    if (row.empty()) return;
    place->commonArgs().sortingEventHandler.onSort.Push();
    _player.Do(fmt::format("wait {}", kLookSeconds));
    const std::string name = Play::SteadyTargetName(place->entity());
    const std::array over{row.front(), row[row.size() / 2], row.back()};
    for (const std::string& dropped : ids) {
      for (const auto& [under, x] : over) {
        for (const float height : kOverTheFront) {
          ObjectInit* thing = WholeHouse::ById(dropped);
          if (!thing || !WholeHouse::ById(id)) return;
          if (std::abs(WholeHouse::Camera().transform().position().x - view.center().x) > kViewSlack) {
            LookAlong(storey, middle);
          }
          const std::string where =
              fmt::format("storey {} at {}: `{}` let go {:.1f} over the front of `{}`, over `{}`", storey, _size,
                          Play::SteadyTargetName(thing->entity()), height, name, under);
          const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
          ScreenButtons::LetGoHere(*thing, {x, front + height});
          _player.Do(fmt::format("wait {}", kRestSeconds));
          tried.push_back(where);
          RestsInSightInItsRoom(dropped, room, where, faults);
          if (const ObjectInit* landed = WholeHouse::ById(dropped))
            WholeHouse::HidesNothing(shown, *landed, where, faults);
        }
      }
    }
  }

  /// Whether the thing of that id, unless the tray or a holder took it, rests in `room` and in part in sight, clear of
  /// the buttons of the screen.
  void RestsInSightInItsRoom(const std::string& id, const Walls& room, const std::string& where,
                             std::vector<std::string>& faults) {
    ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || thing->maybeSpecialLocationRx().value() || !WholeHouse::IsLoose(*thing)) return;
    const Vector3 at = thing->position();
    const Vector2 foot = Vector2(at) + thing->sortingData().bottomOffset;
    if (foot.x < room.left || foot.x > room.right) {
      faults.push_back(fmt::format("{}: it rests out of its room, at {:.2f},{:.2f}", where, foot.x, foot.y));
    }
    if (!Play::IsInView(thing->entity())) {
      faults.push_back(fmt::format("{}: it rests out of view, at {:.2f},{:.2f}", where, foot.x, foot.y));
      return;
    }
    const Entity* doors = WholeHouse::DoorsAround(*thing);
    if (Play::SeenShareOf(thing->entity(), doors) <= 0) {
      faults.push_back(fmt::format("{}: it rests out of sight at {:.2f},{:.2f}, behind {}", where, foot.x, foot.y,
                                   fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
    }
    if (const Graphic* button = ScreenButtons::OverThingOrDrawing(thing->entity())) {
      faults.push_back(
          fmt::format("{}: it rests under {}, at {:.2f},{:.2f}", where, button->entity().path(), foot.x, foot.y));
    }
  }

  /// The smallest loose things in view, but for dolls, what was given already and what `except` carries, that `fits`.
  template <class Fits>
  static std::vector<ObjectInit*> Smallest(int storey, const ObjectInit& except, const std::set<std::string>& given,
                                           std::size_t count, Fits fits) {
    std::vector<ObjectInit*> found;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() || Carrying::IsHeld(*object) ||
          given.contains(object->GetObjectId().text()) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          Carrying::IsOrRestsOn(except, *object) || Carrying::IsOrRestsOn(*object, except) ||
          !Play::IsInView(object->entity()) || !fits(*object)) {
        continue;
      }
      found.push_back(object);
    }
    std::ranges::sort(found, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    if (found.size() > count) found.resize(count);
    return found;
  }

  /// Over the middle of its top, the smallest loose things in view that it takes are let go, one after another, and
  /// then two at once.
  void Crowd(int storey, const std::string& id, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    const ObjectInit* place = WholeHouse::ById(id);
    if (!place || !WholeHouse::LookAt(_player, *place)) return;
    const ISurface& surface = *place->GetProperty<ISurface>();
    // Some stand only in one state of their room.
    if (!surface.cachedCollider().isActiveAndEnabled()) return;
    const Bounds top = surface.cachedCollider().bounds();
    const Vector2 over{top.center.x, top.max().y + kAbove};
    const auto takes = [&surface](const ObjectInit& thing) { return surface.CanSnap(thing, thing.sortingData()); };
    std::set<std::string> given;
    std::vector<std::string> names;
    const auto letGo = [&](std::size_t count) {
      const std::vector<ObjectInit*> things = Smallest(storey, *place, given, count, takes);
      for (ObjectInit* thing : things) {
        given.insert(thing->GetObjectId().text());
        names.push_back(Play::SteadyTargetName(thing->entity()));
        ScreenButtons::LetGoHere(*thing, over);
      }
      if (count > 1 && !things.empty()) names.back() += " (together)";
      _player.Do(fmt::format("wait {}", kRestSeconds));
      return !things.empty();
    };
    for (int each = 0; each < kOneAfterAnother && letGo(1); ++each) {
      if (!(place = WholeHouse::ById(id))) return;
    }
    letGo(2);
    if (names.empty()) return;
    const std::string name = Play::SteadyTargetName(place->entity());
    tried.push_back(fmt::format("{} <- {}", name, fmt::join(names, ", ")));
    if (!(place = WholeHouse::ById(id)) || !WholeHouse::LookAt(_player, *place)) return;
    WholeHouse::NothingAtRestIsHidden(
        _player, storey,
        fmt::format("storey {} at {}: `{}` let go over `{}`", storey, _size, fmt::join(names, "`, `"), name), faults);
  }

  /// The two smallest loose things in view that it takes, put into it in one moment.
  void GiveTwoAtOnce(int storey, const std::string& id, std::vector<std::string>& tried,
                     std::vector<std::string>& faults) {
    ObjectInit* holder = WholeHouse::ById(id);
    if (!holder || holder->maybeSpecialLocationRx().value() || !WholeHouse::LookAt(_player, *holder)) return;
    auto& snapperHolder = *holder->GetProperty<ICustomSnapperHolder>();
    const auto takes = [&](const ObjectInit& thing) {
      const auto* snapper = thing.GetProperty<ICustomSnapper>();
      return snapper && SnapTypes::TryInteractSnapTypes(snapperHolder.GetSnapTypes(), snapper->GetSnapTypes()) &&
             AsCanSnap(snapperHolder.CanSnapSomethingOnIt(thing));
    };
    const std::vector<ObjectInit*> things = Smallest(storey, *holder, {}, 2, takes);
    if (things.size() < 2) return;
    std::vector<std::string> names;
    const Vector3 middle = Play::WorldPointOf(holder->entity());
    for (ObjectInit* thing : things) {
      names.push_back(Play::SteadyTargetName(thing->entity()));
      thing->LeaveCarrier(true);
      thing->transform().SetPosition({middle.x, middle.y, thing->position().z});
    }
    _player.Do("wait 0.1");
    std::vector<std::string> snapped;
    for (ObjectInit* thing : things) {
      if (TrySnap(snapperHolder, *thing->GetProperty<ICustomSnapper>(), false))
        snapped.push_back(names[snapped.size()]);
    }
    const std::string name = Play::SteadyTargetName(holder->entity());
    tried.push_back(fmt::format("{} <- {} at once", name, fmt::join(names, " and ")));
    _player.Do(fmt::format("wait {}", kRestSeconds));
    if (!(holder = WholeHouse::ById(id)) || !WholeHouse::LookAt(_player, *holder)) return;
    WholeHouse::NothingAtRestIsHidden(
        _player, storey,
        fmt::format("storey {} at {}: `{}` put into `{}` at once", storey, _size, fmt::join(names, "` and `"), name),
        faults);
  }

  /// Three loose things of the storey that the top takes, but for dolls, what lies on it and what carries another: the
  /// least, one in between and the biggest, in that order or the other way round.
  static std::vector<ObjectInit*> ThreeSizes(int storey, const ObjectInit& top, bool isLittleFirst) {
    const ISurface& surface = *top.GetProperty<ISurface>();
    std::vector<ObjectInit*> found;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (WholeHouse::IsLoose(*object) && !object->HasProperty<ICharacter>() && !Carrying::IsHeld(*object) &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey && !Carrying::IsOrRestsOn(top, *object) &&
          !Carrying::IsOrRestsOn(*object, top) && object->GetThisAndAllSnappedObjects().size() == 1 &&
          surface.CanSnap(*object, object->sortingData())) {
        found.push_back(object);
      }
    }
    if (found.size() < 3) return {};
    std::ranges::sort(found, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    std::vector<ObjectInit*> three{found.front(), found[found.size() / 2], found.back()};
    if (!isLittleFirst) std::ranges::reverse(three);
    return three;
  }

  /// Loose things that the surface takes, alone, but for dolls, what lies on it and what carries it, from the least: of
  /// any storey, since some have few. Not photos, which a touch let go at once shows large over the view.
  static std::vector<ObjectInit*> TakenBy(const ObjectInit& top, const std::set<std::string>& given) {
    const ISurface& surface = *top.GetProperty<ISurface>();
    // All that lies on a storey rests on its ground.
    const bool isGround = &surface == WholeHouse::Floors().groundOf(WholeHouse::Floors().StoreyOf(top.entity()));
    std::vector<ObjectInit*> found;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (WholeHouse::IsLoose(*object) && !object->HasProperty<ICharacter>() && !Carrying::IsHeld(*object) &&
          !dynamic_cast<const PhotoCameraPhotoInit*>(object) && !given.contains(object->GetObjectId().text()) &&
          !Carrying::IsOrRestsOn(top, *object) && (isGround || !Carrying::IsOrRestsOn(*object, top)) &&
          object->GetThisAndAllSnappedObjects().size() == 1 && surface.CanSnap(*object, object->sortingData())) {
        found.push_back(object);
      }
    }
    std::ranges::sort(found, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    return found;
  }

  /// Fills the top over its middle, with things no wider than half of it.
  void Fill(int storey, const std::string& id, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    const ObjectInit* place = WholeHouse::ById(id);
    if (!place || !WholeHouse::LookAt(_player, *place)) return;
    const ISurface* surface = place->GetProperty<ISurface>();
    if (!surface->cachedCollider().isActiveAndEnabled()) return;
    const Bounds top = surface->cachedCollider().bounds();
    const auto look = [this, &id] {
      const ObjectInit* again = WholeHouse::ById(id);
      return again && WholeHouse::LookAt(_player, *again);
    };
    FillAndLetGo(storey, id, {top.center.x, top.max().y + kAbove}, top.size.x / 2, kMostFillers, look, tried, faults);
  }

  /// Fills the ground of each room over the middle of the room, as far as the view reaches there.
  void FillGrounds(int storey, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    FloorManager& floors = WholeHouse::Floors();
    const ISurface* ground = floors.groundOf(storey);
    if (!ground) return;
    const Bounds whole = ground->cachedCollider().bounds();
    std::vector<Walls> rooms;
    for (float x = whole.min().x; x < whole.max().x; x += kRoomStep) {
      const Option<Walls> walls = floors.WallsAt({x, whole.max().y});
      if (walls && (rooms.empty() || rooms.back().left != walls->left)) rooms.push_back(*walls);
    }
    CameraController& camera = WholeHouse::Camera();
    for (const Walls& room : rooms) {
      const float middle = (room.left + room.right) / 2;
      const auto look = [&] {
        Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(middle)));
        _player.Do(fmt::format("wait {}", kLookSeconds));
        return true;
      };
      look();
      const float width = std::min(room.right - room.left, camera.MainCamera().viewRect().width);
      FillAndLetGo(storey, ground->GetInit().GetObjectId().text(), {middle, whole.max().y + kAbove}, width / 4,
                   kMostGroundFillers, look, tried, faults);
    }
  }

  /// Fills the surface over that point, the biggest that it takes of those no wider than `widest` first, until things
  /// no longer stay on it in view; then lets go the least, one in between and the biggest of the rest there, one after
  /// another, each with the view brought back by `look`.
  template <class Look>
  void FillAndLetGo(int storey, const std::string& id, Vector2 over, float widest, int most, const Look& look,
                    std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* place = WholeHouse::ById(id);
    const std::string name = Play::SteadyTargetName(place->entity());
    std::set<std::string> given;
    int filled = 0;
    for (int each = 0, gone = 0; each < most && (filled == 0 || gone < kFullAfter); ++each) {
      std::vector<ObjectInit*> things = TakenBy(*place, given);
      std::erase_if(things, [&](const ObjectInit* thing) { return thing->sortingData().size.x > widest; });
      if (things.empty()) break;
      const std::string filler = things.back()->GetObjectId().text();
      given.insert(filler);
      ScreenButtons::LetGoHere(*things.back(), over);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!(place = WholeHouse::ById(id))) return;
      const ObjectInit* thing = WholeHouse::ById(filler);
      const bool stays =
          thing && thing->IsSnappedToSurface() == place->GetProperty<ISurface>() && Play::IsInView(thing->entity());
      gone = stays ? 0 : gone + 1;
      filled += stays ? 1 : 0;
    }
    if (filled == 0) return;
    std::vector<ObjectInit*> rest = TakenBy(*place, given);
    if (rest.empty()) return;
    std::vector<std::string> ids;
    for (const ObjectInit* each : {rest.front(), rest[rest.size() / 2], rest.back()}) {
      if (std::ranges::find(ids, each->GetObjectId().text()) == ids.end()) ids.push_back(each->GetObjectId().text());
    }
    const Option<Walls> room = WholeHouse::Floors().WallsAt(over);
    for (const std::string& each : ids) {
      ObjectInit* thing = WholeHouse::ById(each);
      if (!thing || !look()) return;
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      const std::string where = fmt::format("storey {} at {}: `{}` let go over `{}` at {:.2f}, full with {}", storey,
                                            _size, thingName, name, over.x, filled);
      ScreenButtons::LetGoHere(*thing, over);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!(thing = WholeHouse::ById(each)) || thing->maybeSpecialLocationRx().value()) continue;
      const Vector2 foot = Vector2(thing->position()) + thing->sortingData().bottomOffset;
      tried.push_back(fmt::format("{} -> `{}` at {:.2f},{:.2f}", where, WholeHouse::HolderOf(*thing), foot.x, foot.y));
      const Option<Walls> walls = WholeHouse::Floors().WallsAt(foot);
      if (WholeHouse::Floors().StoreyOf(thing->entity()) != storey || !walls || !room || walls->left != room->left ||
          walls->right != room->right) {
        faults.push_back(fmt::format("{}: it rests at {:.2f},{:.2f}, out of its room", where, foot.x, foot.y));
      }
      if (!Play::IsInView(thing->entity()) && !WholeHouse::LookAt(_player, *thing)) continue;
      const Entity* doors = WholeHouse::DoorsAround(*thing);
      if (Play::SeenShareOf(thing->entity(), doors) <= 0) {
        faults.push_back(fmt::format("{}: it rests in `{}` at {:.2f},{:.2f} hidden, behind {}", where,
                                     WholeHouse::HolderOf(*thing), foot.x, foot.y,
                                     fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
      }
      if (const Graphic* button = ScreenButtons::OverThing(thing->entity())) {
        faults.push_back(
            fmt::format("{}: it rests at {:.2f},{:.2f} under `{}`", where, foot.x, foot.y, button->entity().name()));
      }
      WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
    }
  }

  void PlayAtEnd(int storey, const std::string& id, bool isLeftEnd, bool isLittleFirst, std::vector<std::string>& tried,
                 std::vector<std::string>& faults) {
    ObjectInit* top = WholeHouse::ById(id);
    if (!top) return;
    try {
      _player.Do("look " + Play::SteadyTargetName(top->entity()));
    } catch (const Play::ScriptError&) {
      return;  // A shelf of the wardrobe that lies behind its frame, scrolled aside.
    }
    _player.Do(fmt::format("wait {}", kLookSeconds));
    const ISurface& surface = *top->GetProperty<ISurface>();
    if (!top->entity().activeInHierarchy() || !surface.cachedCollider().isActiveAndEnabled()) return;
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const ObjectInit* each : ThreeSizes(storey, *top, isLittleFirst)) {
      ids.push_back(each->GetObjectId().text());
      names.push_back(Play::SteadyTargetName(each->entity()));
    }
    if (ids.empty()) return;
    ObjectInit* first = WholeHouse::ById(ids[0]);
    const Bounds bounds = surface.cachedCollider().bounds();
    const float half = first->sortingData().size.x / 2;
    const Vector2 over{isLeftEnd ? bounds.min().x + half + kInside : bounds.max().x - half - kInside,
                       bounds.max().y + kAbove};
    ScreenButtons::LetGoHere(*first, over);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    if (!(first = WholeHouse::ById(ids[0])) || first->IsSnappedToSurface() != &surface) return;
    // The view's far edge just beyond the first thing, so that nothing else of the top is in view.
    CameraController& camera = WholeHouse::Camera();
    const float width = camera.MainCamera().viewRect().width;
    const Bounds firstBox = first->sortingData().ToBounds(first->transform());
    const float edge = isLeftEnd ? firstBox.max().x + kBeyond : firstBox.min().x - kBeyond;
    const float view = isLeftEnd ? edge - width / 2 : edge + width / 2;
    Spawn(camera.lifetime(), camera.SwitchFloor(WholeHouse::Floors().floor(storey), true, FloorPosition(view)));
    _player.Do(fmt::format("wait {}", kLookSeconds));
    // At an end of the storey, the view goes no further.
    if (std::abs(camera.transform().position().x - view) > kViewSlack) return;
    const float footX = first->position().x + first->sortingData().bottomOffset.x;
    for (std::size_t next = 1; next < ids.size(); ++next) {
      if (ObjectInit* thing = WholeHouse::ById(ids[next])) ScreenButtons::LetGoHere(*thing, {footX, over.y});
      _player.Do(fmt::format("wait {}", kRestSeconds));
    }
    const std::string where =
        fmt::format("storey {} at {}: `{}` let go over the {} end of `{}`", storey, _size, fmt::join(names, "`, `"),
                    isLeftEnd ? "left" : "right", Play::SteadyTargetName(top->entity()));
    tried.push_back(where);
    for (const std::string& each : ids) {
      const ObjectInit* thing = WholeHouse::ById(each);
      if (!thing || !Play::IsInView(thing->entity())) continue;
      const Entity* doors = WholeHouse::DoorsAround(*thing);
      if (Play::SeenShareOf(thing->entity(), doors) > 0) continue;
      faults.push_back(fmt::format("{}: `{}` in `{}` at {:.2f},{:.2f} is hidden, behind {}", where,
                                   Play::SteadyTargetName(thing->entity()), WholeHouse::HolderOf(*thing),
                                   thing->position().x, thing->position().y,
                                   fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
    }
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class CrowdedPlacesTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(CrowdedPlacesTest, WhatIsLetGoOverAPlaceThatFillsUpOrTwoAtOnceShowsAndHidesNothing) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  CrowdedPlaces places(size);
  std::vector<std::string> tried;
  EXPECT_THAT(places.Play(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, "; "));
}

TEST_P(CrowdedPlacesTest, WhatIsLetGoOverThingsAtAnEndOfATopThatTheViewCutsLeavesThemInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  CrowdedPlaces places(size);
  std::vector<std::string> tried;
  EXPECT_THAT(places.PlayEnds(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} ends tried\n", storey, size, tried.size());
}

TEST_P(CrowdedPlacesTest, WhatIsLetGoAtTheFrontOfACrowdedDeepSurfaceRestsFurtherBackInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  CrowdedPlaces places(size);
  std::vector<std::string> tried;
  EXPECT_THAT(places.PlayFrontRows(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} let go at the front of a deep surface\n", storey, size, tried.size());
}

/// A shape of screen, and a storey with loose things enough to fill a top and let more go over it: the ward's has too
/// few.
class FullTopsTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(FullTopsTest, WhatIsLetGoOverAFullTopRestsSeenNearByAndHidesNothing) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  CrowdedPlaces places(size);
  std::vector<std::string> tried;
  EXPECT_THAT(places.PlayFull(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, CrowdedPlacesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, FullTopsTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 3)));

}  // namespace
}  // namespace Vozira
