// What a child lets go comes to rest where she let go of it, or as near to it as leaves it, and what it comes down in
// front of, in sight. In every storey, at every shape of screen, the least loose thing of the storey and one of middle
// size are let go at points along the front row of the ground of each room and of every top: where one moves away
// from where it was let go, no place on its surface that is nearer by more than a little, in view, within its room and
// clear of the buttons of the screen, is one in the clear, where nothing is drawn over it, it comes over nothing that a
// finger takes, and the judge of landings finds it seen and hiding nothing: in its own row or in front where it rests
// there, and anywhere on the surface where it rests further back. A look along the surface, row by row and a little at
// a time, finds each such place.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/custom_interactable.h"
#include "game/world/clear_view.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
constexpr float kRestSeconds = 1.5f;
constexpr float kLookSeconds = 1;
/// Of the things that lie loose, the smallest that a finger still picks up easily, as far as its drawn box tells.
constexpr float kLeastSize = 0.4f;
/// How far apart the points along the front of a ground are, and how far inside its room's walls the first lies.
constexpr float kAlongTheGround = 1.5f;
constexpr float kInsideTheWalls = 0.5f;
/// How far behind the front edge of a surface the foot is let go.
constexpr float kBehindTheFront = 0.05f;
/// The look along the surface: a step along a row, and one from row to row.
constexpr float kStepAlong = 0.1f;
constexpr float kStepBack = 0.25f;
/// What a step further back on its surface counts for against a step aside, as the search weighs them.
constexpr float kBackCost = 0.25f;
/// How much nearer a place that the look finds must be to show that the search went too far: the search tries places
/// beside what covers the thing, not every point, and may come down a little further off.
constexpr float kSlackInWidths = 1.5f;
constexpr float kSlack = 0.5f;
/// Of its width, the room round a place where it would show and hide nothing that makes the place count.
constexpr float kRoomShare = 0.25f;
/// Moved less than this, it lies where it was let go.
constexpr float kSamePlace = 0.05f;
/// Of what a touch takes a thing by, what must show for it to be seen at all.
constexpr float kPartlySeen = 0.1f;

/// How far off a place lies from where the thing was let go, as the search weighs it.
float CostOf(Vector2 from, Vector2 to) { return std::abs(to.x - from.x) + kBackCost * std::abs(to.y - from.y); }

bool IsPlainLooseThing(ObjectInit& object, int storey) {
  if (!WholeHouse::IsLoose(object) || object.HasProperty<ICharacter>() ||
      !dynamic_cast<const CustomInteractableInit*>(&object) || object.GetThisAndAllSnappedObjects().size() != 1 ||
      WholeHouse::Floors().StoreyOf(object.entity()) != storey) {
    return false;
  }
  const Vector3 size = object.sortingData().size;
  return size.x >= kLeastSize && size.y >= kLeastSize;
}

class NearestPlace {
 public:
  explicit NearestPlace(std::string_view size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// Each drop that came to rest further off than a place where it shows and hides nothing, or out of sight.
  std::vector<std::string> Play(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    const std::vector<std::string> things = Things(storey);
    if (things.empty()) return {fmt::format("storey {}: no loose thing", storey)};
    FloorManager& floors = WholeHouse::Floors();
    const ISurface* ground = floors.groundOf(storey);
    std::vector<std::string> tops = WholeHouse::TopsOf(storey);
    for (const std::string& thingId : things) {
      if (ground) {
        const Bounds bounds = ground->cachedCollider().bounds();
        for (const Walls& room : WholeHouse::RoomsOf(floors, storey)) {
          for (float x = room.left + kInsideTheWalls; x <= room.right - kInsideTheWalls; x += kAlongTheGround) {
            LetGoAt(storey, thingId, *ground, {x, bounds.min().y + kBehindTheFront}, faults);
          }
        }
      }
      for (const std::string& topId : tops) {
        const ObjectInit* top = WholeHouse::ById(topId);
        const ISurface* surface = top ? top->GetProperty<ISurface>() : nullptr;
        if (!surface || surface == floors.elevatorSurface()) continue;
        const Bounds bounds = surface->cachedCollider().bounds();
        for (const float share : {0.1f, 0.5f, 0.9f}) {
          const float x = std::lerp(bounds.min().x, bounds.max().x, share);
          if (const Option<Vector2> front = FrontAt(*surface, x)) LetGoAt(storey, thingId, *surface, *front, faults);
        }
      }
    }
    return faults;
  }

 private:
  /// The least loose thing of the storey and one of middle size, by their ids.
  static std::vector<std::string> Things(int storey) {
    std::vector<const ObjectInit*> loose;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsPlainLooseThing(*object, storey)) loose.push_back(object);
    }
    std::ranges::sort(loose, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    std::vector<std::string> ids;
    if (loose.empty()) return ids;
    ids.push_back(loose.front()->GetObjectId().text());
    if (loose.size() > 2) ids.push_back(loose[loose.size() / 2]->GetObjectId().text());
    return ids;
  }

  /// The point of the front edge of the surface at that x, a little behind it, where the surface is solid.
  static Option<Vector2> FrontAt(const ISurface& surface, float x) {
    const Collider& collider = surface.cachedCollider();
    const Bounds bounds = collider.bounds();
    for (float y = bounds.min().y + kBehindTheFront; y < bounds.max().y; y += kBehindTheFront) {
      if (collider.OverlapPoint({x, y})) return Vector2(x, y);
    }
    return None;
  }

  void LetGoAt(int storey, const std::string& thingId, const ISurface& surface, Vector2 at,
               std::vector<std::string>& faults) {
    ObjectInit* thing = WholeHouse::ById(thingId);
    if (!thing || !WholeHouse::Floors().WallsAt(at)) return;
    const std::string where =
        fmt::format("storey {}: `{}` let go at {:.2f},{:.2f} on `{}`", storey, Play::SteadyTargetName(thing->entity()),
                    at.x, at.y, Play::SteadyTargetName(surface.GetInit().entity()));
    ScreenButtons::LetGoAt(_player, *thing, at, kLookSeconds);
    if (!WholeHouse::TryLines(_player, {fmt::format("wait {}", kRestSeconds)}, where, faults, kRestSeconds)) return;
    if (!(thing = WholeHouse::ById(thingId)) || thing->IsSnappedToSurface() != &surface) return;
    const Vector2 rest = thing->sortingPosition();
    if (Play::IsInView(thing->entity()) &&
        Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) < kPartlySeen) {
      faults.push_back(fmt::format("{}: it rests at {:.2f},{:.2f} out of sight, behind {}", where, rest.x, rest.y,
                                   fmt::join(Play::HidersOf(thing->entity()), ", ")));
      return;
    }
    const float cost = CostOf(at, rest);
    if (cost <= kSamePlace) return;
    const float slack = kSlackInWidths * thing->sortingData().size.x + kSlack;
    // It looks further back on its surface only once its own row has no place for it.
    const bool restsInItsRow = rest.y <= at.y + kSamePlace;
    if (const Option<Vector2> nearer = NearerPlaceInSight(*thing, surface, at, cost - slack, restsInItsRow)) {
      faults.push_back(
          fmt::format("{}: it rests at {:.2f},{:.2f}, {:.2f} off, but at {:.2f},{:.2f}, {:.2f} off, it "
                      "would show and hide nothing",
                      where, rest.x, rest.y, cost, nearer->x, nearer->y, CostOf(at, *nearer)));
    }
  }

  /// A place on the surface that costs less than `within` from `at`, where the thing would rest in view, within its
  /// room, clear of the screen's buttons, seen and hiding nothing; the nearest such place. With `inItsRow`, only at the
  /// height where it was let go or in front of it.
  static Option<Vector2> NearerPlaceInSight(ObjectInit& thing, const ISurface& surface, Vector2 at, float within,
                                            bool inItsRow) {
    if (within <= 0) return None;
    const SortingData& sorting = thing.sortingData();
    const Collider& collider = surface.cachedCollider();
    const Bounds top = collider.bounds();
    CameraController& camera = WholeHouse::Camera();
    const Rect view = camera.MainCamera().viewRect();
    const std::vector<Rect> controls = camera.clearView() ? camera.clearView()->ControlsInView() : std::vector<Rect>();
    const FloorManager& floors = WholeHouse::Floors();
    const Vector2 foot = Vector2(thing.position()) + sorting.bottomOffset;
    const Rect drawn = ClearView::WithFingertip(ClearView::TouchedOrDrawn(thing, {0, 0}));
    const Rect own = ClearView::TouchedOrDrawn(thing, {0, 0});
    // What a finger takes of the other things there, which a place in the clear does not come over.
    std::vector<Bounds> others;
    for (ObjectInit* other : WholeHouse::AllObjects()) {
      if (other == &thing || !other->HasProperty<IDraggable>() || !other->entity().activeInHierarchy() ||
          floors.StoreyOf(other->entity()) != floors.StoreyOf(thing.entity())) {
        continue;
      }
      if (const Option<Bounds> touched = WholeHouse::TouchedPartOf(*other)) others.push_back(*touched);
    }
    const Option<KeptInSight> kept;
    SightJudge judge(thing, sorting, surface, kept);
    Option<Vector2> nearest;
    float best = within;
    std::vector<float> rows{at.y};
    for (float y = top.min().y + kBehindTheFront; y < top.max().y; y += kStepBack) {
      if (!inItsRow || y < at.y) rows.push_back(y);
    }
    for (const float y : rows) {
      for (float x = at.x - within; x <= at.x + within; x += kStepAlong) {
        const Vector2 place(x, y);
        const float cost = CostOf(at, place);
        if (cost >= best || !collider.OverlapPoint(place)) continue;
        const Landing landing{const_cast<ISurface*>(&surface), const_cast<Collider*>(&collider), place};
        const Option<float> solid = KeepInsideOutline(landing, sorting.size.x);
        if (!solid || std::abs(*solid - x) > kSamePlace) continue;
        const Rect box{drawn.x + x - foot.x, drawn.y + y - foot.y, drawn.width, drawn.height};
        const Option<Walls> walls = floors.WallsAt(place);
        if (!walls || box.xMin() < walls->left || box.xMax() > walls->right || !view.Contains(box.center())) continue;
        if (std::ranges::any_of(controls, [&box](const Rect& control) { return control.Overlaps(box); })) continue;
        const Rect moved{own.x + x - foot.x, own.y + y - foot.y, own.width, own.height};
        const auto isUnder = [&moved](const Bounds& other) {
          return moved.xMin() < other.max().x && moved.xMax() > other.min().x && moved.yMin() < other.max().y &&
                 moved.yMax() > other.min().y;
        };
        if (std::ranges::any_of(others, isUnder)) continue;
        // A place counts with room round it, a quarter of the thing's width, not as a point that a look along the
        // surface happens to meet.
        const float room = sorting.size.x * kRoomShare / 2;
        const auto isEnoughAt = [&](float dx) {
          Landing there = landing;
          there.position.x += dx;
          const Sight sight = judge.At(there);
          return sight.IsEnough() && sight.share >= 1;
        };
        if (!isEnoughAt(0) || !isEnoughAt(-room) || !isEnoughAt(room)) continue;
        nearest = place;
        best = cost;
      }
    }
    return nearest;
  }

  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class NearestPlaceTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(NearestPlaceTest, WhatIsLetGoRestsAsNearAsItMayInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  NearestPlace sweep(size);
  EXPECT_THAT(sweep.Play(storey), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, NearestPlaceTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

}  // namespace
}  // namespace Vozira
