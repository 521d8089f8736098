#include "game/interaction/landing_search.h"

#include <array>

#include "core/sequences.h"
#include "engine/physics/physics.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/object_group.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

constexpr float kFallReach = 100;
constexpr std::size_t kMaxHits = 100;
/// A falling object lands on the very edge of an outline, so heights are compared this loosely.
constexpr float kOutlineTolerance = 0.02f;

/// A level stretch of an outline, in world x.
struct Span {
  float left;
  float right;

  float middle() const { return (left + right) / 2; }
  float DistanceToNearerEnd(float x) const { return std::min(std::abs(left - x), std::abs(right - x)); }
};

/// Where the outline meets that height, from left to right.
std::vector<float> CrossingsAt(const PolygonCollider& polygon, float y) {
  const auto corner = [&polygon](std::size_t index) {
    const std::vector<Vector2>& points = polygon.points();
    return Vector2(polygon.transform().TransformPoint({points[index % points.size()] + polygon.offset(), 0}));
  };
  std::vector<float> crossings;
  for (std::size_t i = 0; i < polygon.points().size(); ++i) {
    Vector2 low = corner(i);
    Vector2 high = corner(i + 1);
    if (low.y > high.y) std::swap(low, high);
    const float bottom = low.y - kOutlineTolerance;
    const float top = high.y + kOutlineTolerance;
    if (bottom <= y && y <= top) crossings.push_back(Lerp(low.x, high.x, InverseLerp(bottom, top, y)));
  }
  std::ranges::sort(crossings);
  return crossings;
}

bool IsSolidAround(const Collider& collider, Vector2 point) {
  constexpr std::array kSteps{-kOutlineTolerance, 0.f, kOutlineTolerance};
  for (const float dx : kSteps) {
    for (const float dy : kSteps) {
      if (collider.OverlapPoint(point + Vector2(dx, dy))) return true;
    }
  }
  return false;
}

std::vector<Span> SolidSpansAt(const PolygonCollider& polygon, float y) {
  const std::vector<float> crossings = CrossingsAt(polygon, y);
  std::vector<Span> spans;
  for (std::size_t i = 1; i < crossings.size(); ++i) {
    const Span span{crossings[i - 1], crossings[i]};
    if (!IsSolidAround(polygon, {span.middle(), y})) continue;
    if (!spans.empty() && spans.back().right == span.left) {
      spans.back().right = span.right;
    } else {
      spans.push_back(span);
    }
  }
  return spans;
}

}  // namespace

LandingSearch::LandingSearch(ObjectInit& object, const SortingData& sortingData, const FloorSorting& floor,
                             const ISurface* elevatorSurface, bool mayStore)
    : _object(object),
      _sortingData(sortingData),
      _elevatorSurface(elevatorSurface),
      _mayStore(mayStore),
      _load(object.GetThisAndAllSnappedObjects()) {
  for (const ObjectGroup* group : Living(floor.parentSortingGroups)) {
    if (!group->GetInit().entity().activeInHierarchy()) continue;
    std::ranges::copy(group->GetAllObjects(true), std::back_inserter(_objectsOfFloor));
  }
}

Option<Landing> LandingSearch::Find() const {
  const Vector2 foot = Vector2(_object.position()) + _sortingData.bottomOffset;
  if (Option<Landing> below = TryGetFallPosition(foot)) return below;
  const Option<Landing> ground = GetClosestGround(foot);
  if (!ground) return None;
  return TryGetFallPosition(ground->position).GetOrElse(*ground);
}

Option<Landing> LandingSearch::TryGetFallPosition(Vector2 position) const {
  if (Option<Landing> atPoint = TryRaycast(position, {0, 0})) return atPoint;
  return TryRaycast(position, {0, -1});
}

Option<Landing> LandingSearch::TryRaycast(Vector2 origin, Vector2 direction) const {
  std::array<RaycastHit, kMaxHits> buffer;
  Option<Landing> highest;
  // The hits come front first, which decides among those of one height.
  for (const RaycastHit& hit : Physics::Raycast(origin, direction, kFallReach, MaskOf(kSurfaceLayer), buffer)) {
    if (highest && hit.point.y <= highest->position.y) continue;
    if (Option<Landing> landing = TryLandOn(*hit.collider, hit.point)) highest = landing;
  }
  return highest;
}

Option<Landing> LandingSearch::TryLandOn(Collider& collider, Vector2 position) const {
  ISurface* surface = AcceptingSurfaceOf(collider);
  if (surface && (surface == _elevatorSurface || ContainsItem(_objectsOfFloor, &surface->GetInit()))) {
    return Landing{surface, &collider, position};
  }
  auto* tray = collider.entity().GetComponent<CharacterSelectionSurfaceCollider>();
  if (tray && _mayStore && CanBePlacedIntoCharacterSelection(_object)) return Landing{tray, &collider, position};
  return None;
}

Option<Landing> LandingSearch::GetClosestGround(Vector2 position) const {
  Option<Landing> closest;
  for (const ObjectInit* object : _objectsOfFloor) {
    const auto* ground = object->GetProperty<ISurface>();
    if (!ground) continue;
    Collider& collider = ground->cachedCollider();
    ISurface* surface = collider.entity().activeInHierarchy() ? AcceptingSurfaceOf(collider) : nullptr;
    if (!surface) continue;
    const Vector2 point = collider.ClosestPoint(position);
    if (!closest || Distance(position, point) < Distance(position, closest->position)) {
      closest = Landing{surface, &collider, point};
    }
  }
  return closest;
}

ISurface* LandingSearch::AcceptingSurfaceOf(const Collider& collider) const {
  const auto* forwarder = collider.entity().GetComponent<SurfaceForwarder>();
  ObjectInit* owner = forwarder ? forwarder->holder().interactableInit() : nullptr;
  if (!owner || !_object.resolver().Contains(*owner)) return nullptr;
  if (owner->GetSource() == _object.GetSource() || ContainsItem(_load, owner)) return nullptr;
  auto* surface = owner->GetPropertyOrLog<ISurface>();
  return surface && surface->CanSnap(_object, _sortingData) ? surface : nullptr;
}

Option<float> KeepInsideOutline(const Landing& landing, float width) {
  const float x = landing.position.x;
  const auto* polygon = dynamic_cast<const PolygonCollider*>(landing.collider);
  if (!polygon) return x;
  const std::vector<Span> spans = SolidSpansAt(*polygon, landing.position.y);
  if (spans.empty()) return None;
  const Span span = std::ranges::min(spans, {}, [x](const Span& each) { return each.DistanceToNearerEnd(x); });
  if (width > span.right - span.left) return span.middle();
  return Clamp(x, span.left + width / 2, span.right - width / 2);
}

}  // namespace Vozira
