#include "game/interaction/landing_search.h"

#include <array>

#include "core/log.h"
#include "core/sequences.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/interaction/carrying.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_group.h"
#include "game/objects/object_resolver.h"
#include "game/objects/temporary_parent.h"

namespace Vozira {
namespace {

constexpr float kFallReach = 100;
constexpr std::size_t kMaxHits = 100;
/// A falling object lands on the very edge of an outline, so heights are compared this loosely.
constexpr float kOutlineTolerance = 0.02f;
/// Between a thing brought into sight and what would have hidden it.
constexpr float kSightGap = 0.05f;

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

/// A bound on the chain of what carries what, against a loop.
constexpr std::size_t kMostCarriers = 100;

/// The group it belongs to, or else the surface that it lies on.
ObjectInit* CarrierOf(const ObjectInit& object) {
  if (const ObjectGroup* group = object.IsInObjectGroup()) return &group->GetInit();
  if (const ISurface* surface = object.IsSnappedToSurface()) return &surface->GetInit();
  return nullptr;
}

/// Whether it draws a picture of its own, not only what it holds: a seat may have nothing to show but the dolls on it.
bool DrawsItself(const ObjectInit& object) {
  const Entity& own = object.entity();
  return std::ranges::any_of(own.GetComponentsInChildren<Renderer>(), [&own](const Renderer* renderer) {
    const Entity* entity = &renderer->entity();
    while (entity != &own && !entity->GetComponent<InteractableObjectHolder>()) entity = entity->parent();
    return entity == &own;
  });
}

/// The collider by which a touch picks it up: a doll's body, or else its own.
const Collider* GripOf(const ObjectInit& object) {
  const auto* draggable = object.GetProperty<IDraggable>();
  const TriggerForwarder* forwarder = draggable ? draggable->specificTriggerForwarder() : nullptr;
  if (!forwarder) forwarder = object.entity().GetComponent<TriggerForwarder>();
  return forwarder ? forwarder->cachedCollider() : nullptr;
}

/// Where, once landed, a child would look for it and touch it: the middle of its box, and that of its grip.
std::array<Vector2, 2> SightPoints(const Landing& landing, const ObjectInit& object, const SortingData& sortingData) {
  const Vector2 shift = landing.position - (Vector2(object.position()) + sortingData.bottomOffset);
  const Vector2 middle = landing.position - sortingData.bottomOffset + Vector2(sortingData.centerOffset);
  const Collider* grip = GripOf(object);
  return {middle, grip ? Vector2(grip->bounds().center) + shift : middle};
}

/// The doll who wears it or holds it, or else the object itself: glasses do not stand aside from their doll.
const ObjectInit& WearerOf(const ObjectInit& object) {
  const ObjectInit* wearer = &object;
  for (std::size_t i = 0; i < kMostCarriers; ++i) {
    const auto* snapper = wearer->GetProperty<ICustomSnapper>();
    const Option<SnapperData> snap = snapper ? snapper->IsSnapped() : None;
    const ObjectInit* holder = snap && snap->snappedTo ? &snap->snappedTo->GetInit() : nullptr;
    if (!holder || !holder->HasProperty<ICharacter>()) return *wearer;
    wearer = holder;
  }
  return *wearer;
}

/// Whether its drawn box is at least as wide and as tall as that of what lands.
bool IsAsBig(const ObjectInit& other, const SortingData& landing) {
  const Vector3& size = other.sortingData().size;
  return size.x >= landing.size.x && size.y >= landing.size.y;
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

bool LiesFree(const ObjectInit& object) {
  if (object.doNotSort() || object.IsInObjectGroup() || TemporaryParent::IsAbove(object.transform())) return false;
  const auto* group = object.GetProperty<ObjectGroup>();
  if (group && !group->shouldSnapToSurfaces()) return false;
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  if (snapper && snapper->IsSnapped()) return false;
  const auto* handHeld = object.GetProperty<IHandHeld>();
  if (handHeld && handHeld->IsSnapped()) return false;
  return !object.maybeSpecialLocationRx().value();
}

void BringWithinReach(std::span<const PlaceRead> places, const IFloorManager& floors) {
  const auto isAGround = [&floors](const ISurface* surface) {
    for (int floor = 0; floor < floors.floorCount(); ++floor) {
      if (floors.groundOf(floor) == surface) return true;
    }
    return false;
  };
  for (const auto& [object, where] : places) {
    if (!object || !LiesFree(*object)) continue;
    const ISurface* on = object->IsSnappedToSurface();
    const Vector3 at = object->position();
    if ((on && !isAGround(on)) || floors.IsWithinReach(Vector2(at))) continue;
    ISurface* ground = floors.groundOf(floors.GetFloorByPosition(at.y));
    if (!ground) {
      Log::Error(FormatText("{} puts it at {}, where no finger reaches.", where, Vector2(at)));
      continue;
    }
    // Somewhere along the middle of the ground, where a drop would land.
    Collider& collider = ground->cachedCollider();
    const Bounds bounds = collider.bounds();
    Landing landing{ground, &collider, {Clamp(at.x, bounds.min().x, bounds.max().x), bounds.center.y}};
    const SortingData sortingData = object->sortingData();
    landing.position.x = KeepInsideOutline(landing, sortingData.size.x).GetOrElse(landing.position.x);
    Log::Error(FormatText("{} puts it at {}, where no finger reaches, so it lies on the ground of its storey at {}.",
                          where, Vector2(at), landing.position));
    object->TrySurfaceUnsnap();
    ground->SnapSomethingToIt(*object, true);
    object->transform().SetPosition({landing.position - sortingData.bottomOffset, at.z});
    object->SetSortingPosition(landing.position, true);
  }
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

const ObjectInit* CoverAt(const Landing& landing, ObjectInit& object, const SortingData& sortingData) {
  const ISurface* const* surface = std::get_if<ISurface*>(&landing.place);
  if (!surface) return nullptr;
  std::vector<ObjectInit*> beside = object.GetThisAndAllSnappedObjects();
  // What it carries does not hide it, nor does the furniture that its surface is part of, such as a cupboard round its
  // shelf: what lies inside is meant to be behind the doors.
  ObjectInit* carrier = &(*surface)->GetInit();
  for (std::size_t i = 0; carrier && i < kMostCarriers; ++i, carrier = CarrierOf(*carrier)) beside.push_back(carrier);
  const float frontOf = object.position().z;
  for (const Vector2& point : SightPoints(landing, object, sortingData)) {
    for (const Collider* collider : Physics::OverlapPointAll(point, ~MaskOf(kSurfaceLayer))) {
      if (collider->transform().position().z >= frontOf) break;
      const auto* forwarder = collider->entity().GetComponent<TriggerForwarder>();
      const ObjectInit* owner = forwarder ? forwarder->parentObject() : nullptr;
      if (!owner || std::ranges::count(beside, owner) > 0) continue;
      const ObjectInit& cover = WearerOf(*owner);
      // A smaller thing in front is lifted away to find what lies behind it; furniture, a doll, and a thing as big as
      // the one that lands, which hides it whole, are not.
      if (DrawsItself(*owner) && !Carrying::IsHeld(cover) &&
          (!cover.HasProperty<IDraggable>() || cover.HasProperty<ICharacter>() || IsAsBig(cover, sortingData))) {
        return &cover;
      }
    }
  }
  return nullptr;
}

std::vector<Landing> WaysAround(const Landing& landing, const SortingData& sortingData, const ObjectInit& cover) {
  const float width = sortingData.size.x;
  std::vector<Landing> ways;
  const auto addAt = [&](Vector2 position) {
    Landing way = landing;
    way.position = position;
    if (const Option<float> x = KeepInsideOutline(way, width)) {
      way.position.x = *x;
      ways.push_back(way);
    }
  };
  // In front of a thing that can be carried, such as a doll, it would hide that one in turn.
  const float inFront = cover.sortingPosition().y - kSightGap;
  if (!cover.HasProperty<IDraggable>() && inFront < landing.position.y &&
      IsSolidAround(*landing.collider, {landing.position.x, inFront})) {
    addAt({landing.position.x, inFront});
  }
  // Where the other is seen: one just put into a seat may not have its new sorting position yet.
  const Bounds seen = cover.sortingData().ToBounds(cover.transform());
  const float reach = (seen.size.x + width) / 2 + kSightGap;
  for (const float side : {-1.f, 1.f}) addAt({seen.center.x + side * reach, landing.position.y});
  return ways;
}

}  // namespace Vozira
