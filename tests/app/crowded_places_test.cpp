// What a child lets go over a place that fills up, one thing after another and then two at once, comes to rest where it
// shows, and leaves in sight what lay there already: in every storey, at every shape of screen, every table, shelf and
// counter but the floor, the lowest first, so that a full shelf comes to lie over another full one, as the wardrobe's;
// and every holder, the loose ones too, as the basket, given two things in one moment, as two fingers let go at once.
// Nothing that a finger can take, in view and at rest, is then wholly hidden: the measure of the toddler's checks.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/physics/collider.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// Let go one after another over each place, before two more are let go together.
constexpr int kOneAfterAnother = 4;
/// How far above the top of a place a finger lets go, as a child's does over a shelf.
constexpr float kAbove = 0.3f;
/// Units that a thing may move in `kWatchSeconds` and count as at rest: what circles in a holder, as a toy in the fish
/// bowl's whirlpool, passes behind another for a moment only.
constexpr float kAtRest = 0.01f;
constexpr float kWatchSeconds = 0.5f;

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
    for (const std::string& id : PlacesOf(storey)) Crowd(storey, id, tried, faults);
    for (const std::string& id : HoldersOf(storey)) GiveTwoAtOnce(storey, id, tried, faults);
    return faults;
  }

 private:
  /// The surfaces of the storey that a thing may be let go over, but for its floor, from the lowest top up.
  static std::vector<std::string> PlacesOf(int storey) {
    std::vector<std::pair<float, std::string>> places;
    const ISurface* ground = WholeHouse::Floors().groundOf(storey);
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* surface = object->GetProperty<ISurface>();
      if (!surface || surface == ground || object->HasProperty<IDraggable>() || !surface->IsActive() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
        continue;
      }
      places.emplace_back(surface->cachedCollider().bounds().max().y, object->GetObjectId().text());
    }
    std::ranges::sort(places);
    std::vector<std::string> ids;
    for (auto& [top, id] : places) ids.push_back(std::move(id));
    return ids;
  }

  /// The holders of the storey but for dolls.
  static std::vector<std::string> HoldersOf(int storey) {
    std::vector<std::string> ids;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICustomSnapperHolder>() && !object->HasProperty<ICharacter>() &&
          !object->maybeSpecialLocationRx().value() && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        ids.push_back(object->GetObjectId().text());
      }
    }
    return ids;
  }

  /// Brings it into view and lets the view settle: whether it shows there, as what is culled does not.
  bool LookAt(const ObjectInit& object) {
    try {
      _player.Do("look " + Play::SteadyTargetName(object.entity()));
    } catch (const Play::ScriptError&) {
      return false;  // A shelf of the wardrobe that lies behind its frame, scrolled aside.
    }
    _player.Do("wait 1");
    return object.entity().activeInHierarchy() && Play::IsInView(object.entity());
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
    if (!place || !LookAt(*place)) return;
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
    if (!(place = WholeHouse::ById(id)) || !LookAt(*place)) return;
    NothingIsHidden(
        storey, fmt::format("storey {} at {}: `{}` let go over `{}`", storey, _size, fmt::join(names, "`, `"), name),
        faults);
  }

  /// The two smallest loose things in view that it takes, put into it in one moment.
  void GiveTwoAtOnce(int storey, const std::string& id, std::vector<std::string>& tried,
                     std::vector<std::string>& faults) {
    ObjectInit* holder = WholeHouse::ById(id);
    if (!holder || holder->maybeSpecialLocationRx().value() || !LookAt(*holder)) return;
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
    if (!(holder = WholeHouse::ById(id)) || !LookAt(*holder)) return;
    NothingIsHidden(
        storey,
        fmt::format("storey {} at {}: `{}` put into `{}` at once", storey, _size, fmt::join(names, "` and `"), name),
        faults);
  }

  /// Every loose thing of the storey in view, at rest, shows at least in part, but for what a holder keeps behind its
  /// shut doors.
  void NothingIsHidden(int storey, const std::string& where, std::vector<std::string>& faults) {
    std::map<const ObjectInit*, Vector3> were;
    for (const ObjectInit* object : WholeHouse::AllObjects()) were[object] = object->position();
    _player.Do(fmt::format("wait {}", kWatchSeconds));
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      Entity& entity = object->entity();
      if (!object->HasProperty<IDraggable>() || !object->HasProperty<ICustomSnapper>() || !entity.activeInHierarchy() ||
          object->maybeSpecialLocationRx().value() || WholeHouse::Floors().StoreyOf(entity) != storey ||
          !Play::IsInView(entity)) {
        continue;
      }
      const auto was = were.find(object);
      if (was == were.end() || glm::distance(was->second, object->position()) > kAtRest) continue;
      const Entity* doors = WholeHouse::DoorsAround(*object);
      if (Play::SeenShareOf(entity, doors) > 0) continue;
      faults.push_back(fmt::format("{}: `{}` in `{}` is hidden, behind {}", where, Play::SteadyTargetName(entity),
                                   WholeHouse::HolderOf(*object), fmt::join(Play::HidersOf(entity, doors), ", ")));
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

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, CrowdedPlacesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
