#include "game/interaction/landing_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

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

/// The least share of its touch area that must show, and the least that a finger needs of it, each way.
constexpr float kLeastSeenShare = 1.f / 3;
constexpr float kFingerWidth = 0.6f;
/// Of a thing smaller than two fingers, half of it each way is enough.
constexpr float kLeastPartOfSmall = 0.5f;
/// The touch area is judged at this many points each way.
constexpr int kSightSteps = 12;

/// Of an area, what shows at each of its points: none of it, or all of it, or a part hidden by something.
enum class Look : std::uint8_t { Outside, Shown, Hidden };

/// What shows of an area, at a grid of its points.
struct Measure {
  float share = 1;
  bool hasFingerRoom = true;
};

/// `look` tells, for each point of the area, whether it belongs to what is judged and whether something hides it.
template <class LookAt>
Measure MeasureArea(const Bounds& area, LookAt lookAt) {
  std::array<std::array<Look, kSightSteps>, kSightSteps> looks{};
  const Vector2 low(area.min());
  const Vector2 step = Vector2(area.size) / static_cast<float>(kSightSteps);
  int shown = 0;
  int hidden = 0;
  for (int column = 0; column < kSightSteps; ++column) {
    for (int row = 0; row < kSightSteps; ++row) {
      const Look look = lookAt(low + step * Vector2(column + 0.5f, row + 0.5f));
      looks[column][row] = look;
      shown += look == Look::Shown ? 1 : 0;
      hidden += look == Look::Hidden ? 1 : 0;
    }
  }
  if (hidden == 0) return {};
  Measure measure{.share = static_cast<float>(shown) / static_cast<float>(shown + hidden), .hasFingerRoom = false};
  // A window of the finger's size, or of half the thing where that is smaller, all of which shows.
  const auto cells = [&](float size, float cell) {
    const float part = std::min(kFingerWidth, size * kLeastPartOfSmall);
    return cell > 0 ? std::clamp(static_cast<int>(std::ceil(part / cell - 1e-3f)), 1, kSightSteps) : 1;
  };
  const int wide = cells(area.size.x, step.x);
  const int high = cells(area.size.y, step.y);
  // How many points that do not show lie below and left of each corner.
  std::array<std::array<int, kSightSteps + 1>, kSightSteps + 1> notShown{};
  for (int column = 0; column < kSightSteps; ++column) {
    for (int row = 0; row < kSightSteps; ++row) {
      notShown[column + 1][row + 1] = notShown[column][row + 1] + notShown[column + 1][row] - notShown[column][row] +
                                      (looks[column][row] == Look::Shown ? 0 : 1);
    }
  }
  for (int column = wide; column <= kSightSteps && !measure.hasFingerRoom; ++column) {
    for (int row = high; row <= kSightSteps; ++row) {
      const int inWindow = notShown[column][row] - notShown[column - wide][row] - notShown[column][row - high] +
                           notShown[column - wide][row - high];
      if (inWindow == 0) {
        measure.hasFingerRoom = true;
        break;
      }
    }
  }
  return measure;
}

/// What draws over a part of the area, with the cover that it belongs to.
struct Hider {
  const Collider* collider;
  std::size_t cover;
};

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

bool Sight::IsEnough() const { return share >= kLeastSeenShare && hasFingerRoom && !hidesAnother; }

bool Sight::IsBetterThan(const Sight& other) const {
  return std::tuple(!hidesAnother, hasFingerRoom, share) >
         std::tuple(!other.hidesAnother, other.hasFingerRoom, other.share);
}

Sight SightAt(const Landing& landing, ObjectInit& object, const SortingData& sortingData,
              const Option<KeptInSight>& kept) {
  Sight sight;
  const ISurface* const* surface = std::get_if<ISurface*>(&landing.place);
  if (!surface) return sight;
  std::vector<ObjectInit*> beside = object.GetThisAndAllSnappedObjects();
  const std::size_t load = beside.size();
  // What it carries does not hide it, nor does the furniture that its surface is part of, such as a cupboard round its
  // shelf: what lies inside is meant to be behind the doors.
  ObjectInit* carrier = &(*surface)->GetInit();
  for (std::size_t i = 0; carrier && i < kMostCarriers; ++i, carrier = CarrierOf(*carrier)) beside.push_back(carrier);

  const Vector2 shift = landing.position - (Vector2(object.position()) + sortingData.bottomOffset);
  const Collider* grip = GripOf(object);
  Bounds area = grip ? grip->bounds() : sortingData.ToBounds(object.transform());
  area.center += Vector3(shift, 0);
  const float frontOf = object.position().z;
  const ObjectInit* newcomer = kept ? kept->newcomer : nullptr;
  const auto isBeside = [&](const ObjectInit* other) {
    return other == newcomer || std::ranges::find(beside, other) != beside.end();
  };

  std::vector<Collider*> near;
  std::vector<Hider> hiders;
  // Each owner is judged once, however many colliders it has: null for one that does not count.
  std::vector<std::pair<const ObjectInit*, Option<std::size_t>>> judged;
  Physics::OverlapBox(Vector2(area.min()), Vector2(area.max()), ~MaskOf(kSurfaceLayer), near);
  for (const Collider* collider : near) {
    if (collider->transform().position().z >= frontOf) break;
    const auto* forwarder = collider->entity().GetComponent<TriggerForwarder>();
    const ObjectInit* owner = forwarder ? forwarder->parentObject() : nullptr;
    if (!owner) continue;
    auto verdict = std::ranges::find(judged, owner, &std::pair<const ObjectInit*, Option<std::size_t>>::first);
    if (verdict == judged.end()) {
      const ObjectInit& cover = WearerOf(*owner);
      Option<std::size_t> index;
      if (!isBeside(owner) && !isBeside(&cover) && !Carrying::IsHeld(cover) && DrawsItself(*owner)) {
        const auto known = std::ranges::find(sight.covers, &cover, &Cover::object);
        index = static_cast<std::size_t>(known - sight.covers.begin());
        if (known == sight.covers.end()) {
          // Where the other is seen: one just put into a seat may not have its new sorting position yet.
          sight.covers.push_back(
              {.object = &cover,
               .seen = cover.sortingData().ToBounds(cover.transform()),
               .foot = cover.HasProperty<ICharacter>() ? Option<float>() : Some(cover.sortingPosition().y)});
        }
      }
      judged.emplace_back(owner, index);
      verdict = std::prev(judged.end());
    }
    if (verdict->second) hiders.push_back({collider, *verdict->second});
  }

  // The newcomer will stand in the area kept in sight: what comes down behind it is hidden there.
  const bool isBehindKept = kept && frontOf > kept->z;
  if (isBehindKept) sight.covers.push_back({.object = nullptr, .seen = kept->area, .foot = None});
  std::vector<bool> hides(sight.covers.size(), false);  // The area kept in sight, if it counts, is the last.
  const Measure seen = MeasureArea(area, [&](Vector2 point) {
    if (grip && !grip->OverlapPoint(point - shift)) return Look::Outside;
    if (isBehindKept && kept->area.Contains({point, kept->area.center.z})) {
      hides.back() = true;
      return Look::Hidden;
    }
    for (const Hider& hider : hiders) {
      if (hider.collider->OverlapPoint(point)) {
        hides[hider.cover] = true;
        return Look::Hidden;
      }
    }
    return Look::Shown;
  });
  sight.share = seen.share;
  sight.hasFingerRoom = seen.hasFingerRoom;
  for (std::size_t i = sight.covers.size(); i-- > 0;) {
    if (!hides[i]) sight.covers.erase(sight.covers.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Nor may it hide in turn what can be carried and lies behind it, or an area kept in sight: the load's own colliders,
  // where it will stand, must leave enough of each to be seen.
  std::vector<const Collider*> own;
  Option<Bounds> whole;
  for (std::size_t i = 0; i < load; ++i) {
    for (const Collider* collider : beside[i]->entity().GetComponentsInChildren<Collider>()) {
      if (collider->entity().layer() == kSurfaceLayer || !collider->isActiveAndEnabled()) continue;
      own.push_back(collider);
      const Bounds bounds = collider->bounds();
      if (whole) {
        whole->Encapsulate(bounds);
      } else {
        whole = bounds;
      }
    }
  }
  if (!whole) return sight;
  const auto leaves = [&](const Bounds& area, const Collider* shape) {
    const Measure left = MeasureArea(area, [&](Vector2 point) {
      if (shape && !shape->OverlapPoint(point)) return Look::Outside;
      return std::ranges::any_of(own, [&](const Collider* each) { return each->OverlapPoint(point - shift); })
                 ? Look::Hidden
                 : Look::Shown;
    });
    return left.share >= kLeastSeenShare && left.hasFingerRoom;
  };
  if (kept && frontOf < kept->z && !leaves(kept->area, nullptr)) {
    sight.hidesAnother = true;
    sight.covers.push_back({.object = nullptr, .seen = kept->area, .foot = None});
  }
  whole->center += Vector3(shift, 0);
  Physics::OverlapBox(Vector2(whole->min()), Vector2(whole->max()), ~MaskOf(kSurfaceLayer), near);
  std::vector<const ObjectInit*> behind;
  for (const Collider* collider : near) {
    if (collider->transform().position().z <= frontOf) continue;
    const auto* forwarder = collider->entity().GetComponent<TriggerForwarder>();
    const ObjectInit* owner = forwarder ? forwarder->parentObject() : nullptr;
    if (!owner || !owner->HasProperty<IDraggable>()) continue;
    const ObjectInit& other = WearerOf(*owner);
    if (isBeside(owner) || isBeside(&other) || ContainsItem(behind, &other)) continue;
    behind.push_back(&other);
    const Collider* grip = GripOf(other);
    if (!grip || Carrying::IsHeld(other) || !DrawsItself(other) || leaves(grip->bounds(), grip)) continue;
    sight.hidesAnother = true;
    sight.covers.push_back({.object = &other, .seen = other.sortingData().ToBounds(other.transform()), .foot = None});
  }
  return sight;
}

KeptInSight PlaceOf(const ObjectInit& object) {
  const Collider* grip = GripOf(object);
  return {.area = grip ? grip->bounds() : object.sortingData().ToBounds(object.transform()), .z = object.position().z};
}

std::vector<Landing> WaysAround(const Landing& landing, const SortingData& sortingData, std::span<const Cover> covers) {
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
  const auto addBeside = [&](const Bounds& seen) {
    const float reach = (seen.size.x + width) / 2 + kSightGap;
    for (const float side : {-1.f, 1.f}) addAt({seen.center.x + side * reach, landing.position.y});
  };
  Option<Bounds> all;
  for (const Cover& cover : covers) {
    // In front of a thing that can be carried, such as a doll, it would hide that one in turn.
    if (cover.foot) {
      const float inFront = *cover.foot - kSightGap;
      if (inFront < landing.position.y && IsSolidAround(*landing.collider, {landing.position.x, inFront})) {
        addAt({landing.position.x, inFront});
      }
    }
    addBeside(cover.seen);
    if (all) {
      all->Encapsulate(cover.seen);
    } else {
      all = cover.seen;
    }
  }
  if (covers.size() > 1) addBeside(*all);
  if (covers.empty()) return ways;
  // At the front of its surface, in front of all that lies on it.
  const float front = landing.collider->bounds().min().y + kSightGap;
  if (front < landing.position.y) addAt({landing.position.x, front});
  // On each other part of a surface that a gap divides, as near as that part allows.
  if (const auto* polygon = dynamic_cast<const PolygonCollider*>(landing.collider)) {
    for (const Span& span : SolidSpansAt(*polygon, landing.position.y)) {
      Landing way = landing;
      way.position.x = width > span.right - span.left
                           ? span.middle()
                           : Clamp(landing.position.x, span.left + width / 2, span.right - width / 2);
      if (way.position.x != landing.position.x) ways.push_back(way);
    }
  }
  return ways;
}

}  // namespace Vozira
