#include "game/interaction/landing_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>

#include "core/log.h"
#include "core/sequences.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/actions/switch_actions.h"
#include "game/interaction/carrying.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_group.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "game/objects/temporary_parent.h"
#include "game/states/clickable.h"
#include "game/states/clickable_part_door.h"
#include "game/states/door.h"
#include "game/world/culling.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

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

/// Whether the part belongs to the object itself, not to another object that it holds.
bool IsOwnPart(const Entity& own, const Entity& part) {
  const Entity* entity = &part;
  while (entity != &own && !entity->GetComponent<InteractableObjectHolder>()) entity = entity->parent();
  return entity == &own;
}

/// Whether the renderer draws a part of the object itself, not of another object that it holds.
bool IsOwnPicture(const Entity& own, const Renderer& renderer) { return IsOwnPart(own, renderer.entity()); }

/// Whether a renderer lies at or below the entity, among its switched-on children, and under no other object than
/// `own`: what another object holds is not looked through.
bool HasOwnRenderer(const Entity& entity, const Entity& own) {
  if (&entity != &own && entity.GetComponent<InteractableObjectHolder>()) return false;
  if (entity.GetComponent<Renderer>()) return true;
  for (int i = 0; i < entity.childCount(); ++i) {
    const Entity& child = entity.child(i);
    if (child.activeInHierarchy() && HasOwnRenderer(child, own)) return true;
  }
  return false;
}

/// Whether it draws a picture of its own, not only what it holds: a seat may have nothing to show but the dolls on it.
bool DrawsItself(const ObjectInit& object) { return HasOwnRenderer(object.entity(), object.entity()); }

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
/// Of the place that a newcomer takes in a holder, what the one that it pushes out must leave in sight.
constexpr float kLeastKeptShare = 0.9f;
/// The most shapes that the search of what a load hides keeps a bit for.
constexpr std::size_t kMostShapeBits = 64;
/// Room for rounding where the boxes of shapes are asked first whether they may come over an area.
constexpr float kShapeSlack = 1e-3f;
/// Between the back faces of two neighbours in the draw order there is at least a padding: a depth half as far never
/// meets either.
constexpr float kBetweenNeighbours = SortingHelpers::kDepthPadding / 2;

/// Of an area, what shows at each of its points: none of it, or all of it, or a part hidden by something.
enum class Look : std::uint8_t { Outside, Shown, Hidden };

/// What shows of an area, at a grid of its points.
struct Measure {
  float share = 1;
  bool hasFingerRoom = true;
};

/// What shows at each point of the grid of an area, column by column, with how many points show and how many are
/// hidden.
struct Looks {
  std::array<std::array<Look, kSightSteps>, kSightSteps> at{};
  int shown = 0;
  int hidden = 0;
};

/// `lookAt` tells, for each point of the area and the row of the grid that it lies in, whether it belongs to what is
/// judged and whether something hides it.
template <class LookAt>
Looks LookOver(const Bounds& area, LookAt lookAt) {
  Looks looks;
  for (int column = 0; column < kSightSteps; ++column) {
    for (int row = 0; row < kSightSteps; ++row) {
      const Look look = lookAt(SightPointOf(area, column, row), row);
      looks.at[column][row] = look;
      looks.shown += look == Look::Shown ? 1 : 0;
      looks.hidden += look == Look::Hidden ? 1 : 0;
    }
  }
  return looks;
}

/// What shows of the area, from what was seen at each point of its grid. Where less than `leastShare` shows, whether a
/// finger has room is not looked for, and it has none.
Measure MeasureLooks(const Bounds& area, const Looks& seen, float leastShare = 0) {
  const auto& looks = seen.at;
  const int shown = seen.shown;
  const int hidden = seen.hidden;
  const Vector2 step = Vector2(area.size) / static_cast<float>(kSightSteps);
  if (hidden == 0) return {};
  Measure measure{.share = static_cast<float>(shown) / static_cast<float>(shown + hidden), .hasFingerRoom = false};
  if (measure.share < leastShare) return measure;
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

template <class LookAt>
Measure MeasureArea(const Bounds& area, LookAt lookAt) {
  return MeasureLooks(area, LookOver(area, lookAt));
}

/// Whether a finger has room on what shows of the area where `takes` tells of no point that another takes the touch
/// at before it.
template <class Takes>
bool HasFingerRoomBeside(const Bounds& area, Looks looks, Takes takes) {
  for (int column = 0; column < kSightSteps; ++column) {
    for (int row = 0; row < kSightSteps; ++row) {
      Look& look = looks.at[column][row];
      if (look != Look::Shown || !takes(SightPointOf(area, column, row))) continue;
      look = Look::Hidden;
      --looks.shown;
      ++looks.hidden;
    }
  }
  return MeasureLooks(area, looks).hasFingerRoom;
}

/// A collider's outline, with its box to rule out most points at once, `offset` from where the collider is now: where
/// a thing that still falls will rest. The box reaches as far as the outline's skin, within which a point near its edge
/// counts as covered, as a touch there finds the collider: what the box rules out, the outline would too.
struct Shape {
  const Collider* collider;
  Vector2 min;
  Vector2 max;
  Vector2 offset{0, 0};

  explicit Shape(const Collider& collider, const Bounds& bounds, Vector2 offset = {0, 0})
      : collider(&collider),
        min(Vector2(bounds.min()) + offset - Outline::kSkin),
        max(Vector2(bounds.max()) + offset + Outline::kSkin),
        offset(offset) {}

  bool IsInBox(Vector2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
  bool Contains(Vector2 point) const { return IsInBox(point) && collider->OverlapPoint(point - offset); }
  /// The same, of a point of a row of the grid.
  bool Contains(GridShapes& grid, std::size_t index, int row, Vector2 point) const {
    return IsInBox(point) && grid.Contains(index, row, *collider, point - offset);
  }
};

/// What draws over a part of the area, with the cover that it belongs to.
struct Hider {
  Shape shape;
  std::size_t cover;
};

/// Whether the inner box lies in the outer, give or take a little.
bool IsWithin(const Bounds& inner, const Bounds& outer) {
  constexpr float kSlack = 0.1f;
  const Vector3 low = outer.min() - kSlack;
  const Vector3 high = outer.max() + kSlack;
  return inner.min().x >= low.x && inner.min().y >= low.y && inner.max().x <= high.x && inner.max().y <= high.y;
}

/// Kept in the tray, or on what is kept there.
bool IsInTray(const ObjectInit& object) {
  const Option<ItemPositionRuntime>& place = object.maybeSpecialLocationRx().value();
  return place && !place->AsGravityChamberId();
}

/// A machine whose tool a finger has out, as the treadmill's clip, stays standing where it stood, though the drag draws
/// it in front of all for a while, and its tool goes back to its place once it is let go.
struct Lift {
  float z;             ///< How far behind where it is drawn now it stands.
  const Entity* tool;  ///< What the finger has.
  Vector2 toolShift;   ///< From where the tool is now to its place.
};

/// None for all that is not such a machine.
Option<Lift> LiftOf(const ObjectInit& object) {
  const auto* draggable = object.GetProperty<IDraggable>();
  const Option<float> resting = draggable ? draggable->restingZ() : None;
  if (!resting) return None;
  const Transform& tool = draggable->GetTransform();
  const Vector2 home = draggable->homePosition().GetOrElse(Vector2(tool.position()));
  return Lift{
      .z = *resting - object.position().z, .tool = &tool.entity(), .toolShift = home - Vector2(tool.position())};
}

/// Whether a finger carries it off, so that it hides nothing where it stood: what a finger holds, but for a machine
/// whose tool is out, which hides from where it stands.
bool IsCarriedOff(const ObjectInit& object) { return Carrying::IsHeld(object) && !LiftOf(object); }

/// Its back face, where the last sort left it.
float BackFaceOf(const ObjectInit& object) {
  const auto lift = LiftOf(object);
  return object.position().z + (lift ? lift->z : 0) + object.sortingData().GetSortingStartPositionLocal().z;
}

/// Whether a search of the box would find what has that box round its outline, as `Physics::OverlapBox` tells it.
bool MeetsBox(Vector2 min, Vector2 max, const Bounds& box) {
  return glm::all(glm::lessThanEqual(min, Vector2(box.max()))) && glm::all(glm::lessThanEqual(Vector2(box.min()), max));
}

const ObjectInit* ObjectOf(const Collider& collider) {
  const auto* forwarder = collider.entity().GetComponent<TriggerForwarder>();
  return forwarder ? forwarder->parentObject() : nullptr;
}

/// Whether a thing hides what lies behind it by that collider of its own now: not by a surface, nor by a food's reach
/// for what is stacked on it, which draws nothing and lets a finger through to what lies behind.
bool HidesNow(const Collider& collider) {
  if (collider.entity().layer() == kSurfaceLayer || !collider.isActiveAndEnabled()) return false;
  const ObjectInit* owner = ObjectOf(collider);
  const auto* food = owner ? owner->GetProperty<IFood>() : nullptr;
  return !food || food->reachForStacking() != &collider;
}

/// Whether it hides, by that collider, what comes to rest behind it: a photo shown large hangs over the view only until
/// the view moves on, and hides nothing there.
bool HidesBy(const Collider& collider) {
  if (!HidesNow(collider)) return false;
  const ObjectInit* owner = ObjectOf(collider);
  const Entity* over = owner ? owner->partOverTheView() : nullptr;
  return !over || !collider.entity().IsWithin(*over);
}

static_assert(std::tuple_size_v<decltype(PartInView::looks)> == kSightSteps * kSightSteps);

/// What the measure of the part found at each point of its grid, in the order in which it looked.
Looks LooksOf(const PartInView& view) {
  return {.at = std::bit_cast<decltype(Looks::at)>(view.looks), .shown = view.shown, .hidden = view.hidden};
}

/// What the measure of the part found at a point of its grid.
Look LookOf(const PartInView& view, int column, int row) {
  return static_cast<Look>(view.looks[static_cast<std::size_t>(column * kSightSteps + row)]);
}

/// A part of what still falls, `rest` from where it will rest.
struct PartOnItsWay {
  const Collider* collider;
  const ObjectInit* object;
  Vector2 rest;
};

/// The furniture with doors that keeps it, as the washing machine its load, or the toilet with its lid a doll on it; or
/// null. Shut, the doors keep it from a finger on purpose, and it does not count as hiding what it keeps: what else
/// stands in front of it must leave that in sight.
const Entity* DoorsRound(const ObjectInit& object) {
  const auto isDoor = [](const ClickableData& part) {
    return dynamic_cast<const ClickablePartDoorInit*>(part.init.get()) != nullptr;
  };
  // What lies loose keeps no doors round it but those of the furniture that its surface is part of, which count as
  // its carriers already.
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  if (!snapper || !snapper->IsSnapped()) return nullptr;
  for (const Entity* carrier = object.entity().parent(); carrier; carrier = carrier->parent()) {
    const auto* holder = carrier->GetComponent<InteractableObjectHolder>();
    ObjectInit* keeper = holder ? holder->interactableInit() : nullptr;
    if (!keeper) continue;
    if (keeper->HasProperty<Door>()) return carrier;
    const Option<std::vector<ClickableData>> parts = keeper->GetActiveClickableParts();
    if (parts && std::ranges::any_of(*parts, isDoor)) return carrier;
  }
  return nullptr;
}

/// Whether a tap has drawn it over what lies behind it for a while, as the theatre's curtain shut over the stage:
/// another tap opens it, and so does every load. What it covers then is hidden only until it opens, so it counts as
/// hiding nothing of what lies behind it: what else stands in front of that must leave it in sight as if it were open.
bool IsShutForNow(const ObjectInit& object) {
  const auto* clickable = dynamic_cast<const Clickable*>(object.GetProperty<IClickable>());
  return clickable && std::ranges::any_of(clickable->actions().actions(), [](const auto& action) {
           const auto* toggle = dynamic_cast<const ToggleInteraction*>(action.get());
           return toggle && toggle->IsTouched();
         });
}

/// The parts by which a touch takes the other, with a doll's body, `rest` from where they are now, not yet looked at.
/// A doll counts with what she holds or wears, so that what a finger takes of it by itself must show as she does.
void ListParts(const ObjectInit& other, std::vector<PartInView>& parts, Vector2 rest = {0, 0}) {
  const auto* character = other.GetProperty<ICharacter>();
  const Collider* body = character ? character->bodyCollider() : nullptr;
  const auto add = [&](const Collider* part) {
    if (!part || !part->isActiveAndEnabled()) return;
    Bounds bounds = part->bounds();
    bounds.center += Vector3(rest, 0);
    parts.push_back(PartInView{.part = part, .bounds = bounds, .isBody = part == body});
  };
  add(GripOf(other));
  add(body);
  const IObjectGroup* load = character ? other.GetObjectGroup() : nullptr;
  if (!load) return;
  for (const ObjectInit* held : load->GetAllSnappedObjects()) {
    if (held->HasProperty<IDraggable>() && !held->HasProperty<ICharacter>()) add(GripOf(*held));
  }
}

/// Looks at a part of the other, as `ListParts` gives it, as what `coverOf` says is drawn in front of it leaves it,
/// `rest` from where it is now: where it will rest, if it still falls. What else still falls, `falling`, of the things
/// `fallingThings`, is drawn in front of it where that will rest too, not where it passes now. This does not change
/// with where the load would stand, so it is looked at once for every place. `near` is room for the search of what
/// lies over the part, and is left holding what it found; with `isFound`, it holds that already.
template <class CoverOf, class FallingPart = PartOnItsWay>
void LookAtPart(const ObjectInit& other, PartInView& view, CoverOf coverOf, std::vector<Collider*>& near,
                std::vector<Shape>& others, GridShapes& grid, Vector2 rest = {0, 0},
                std::span<const FallingPart> falling = {}, std::span<const ObjectInit* const> fallingThings = {},
                bool isFound = false) {
  // Nor does the furniture that its surface is part of hide it, as a cupboard's doors round its shelf, nor the curtain
  // shut over the stage: they are meant to, and open they show it, so that what else stands in front of it must leave
  // it in sight.
  thread_local std::vector<const ObjectInit*> carriers;
  carriers.clear();
  for (const ObjectInit* carrier = CarrierOf(other); carrier && carriers.size() < kMostCarriers;
       carrier = CarrierOf(*carrier)) {
    carriers.push_back(carrier);
  }
  const Entity* doors = DoorsRound(other);
  const auto isCarrier = [doors](const ObjectInit* owner) {
    return owner && (ContainsItem(carriers, owner) || (doors && owner->entity().IsWithin(*doors)));
  };
  const Collider* part = view.part;
  const float partZ = part->transform().position().z;
  if (!isFound) {
    Physics::OverlapBox(Vector2(view.bounds.min()), Vector2(view.bounds.max()), ~MaskOf(kSurfaceLayer), near);
  }
  others.clear();
  for (const Collider* collider : near) {
    if (collider->transform().position().z >= partZ || collider->entity().IsWithin(other.entity()) ||
        !HidesBy(*collider)) {
      continue;
    }
    const ObjectInit* owner = ObjectOf(*collider);
    if (isCarrier(owner) || (owner && std::ranges::find(fallingThings, owner) != fallingThings.end())) continue;
    if (owner && IsShutForNow(*owner)) continue;
    const ObjectInit* cover = owner ? coverOf(*owner) : nullptr;
    if (!cover || cover == &other) continue;
    // A machine whose tool a finger has out is drawn in front of all for a while, but hides from where it stands, and
    // its tool from its place, as it will once the tool is back.
    const Option<Lift> lift = LiftOf(*cover);
    if (lift && collider->transform().position().z + lift->z >= partZ) continue;
    const bool isTool = lift && collider->entity().IsWithin(*lift->tool);
    others.emplace_back(*collider, collider->bounds(), isTool ? lift->toolShift : Vector2(0));
  }
  for (const FallingPart& each : falling) {
    if (each.collider->transform().position().z >= partZ || each.collider->entity().IsWithin(other.entity()) ||
        !HidesBy(*each.collider)) {
      continue;
    }
    if (isCarrier(each.object)) continue;
    const ObjectInit* cover = coverOf(*each.object);
    const Shape shape(*each.collider, each.collider->bounds(), each.rest);
    const bool isOver = shape.min.x <= view.bounds.max().x && shape.min.y <= view.bounds.max().y &&
                        shape.max.x >= view.bounds.min().x && shape.max.y >= view.bounds.min().y;
    if (cover && cover != &other && isOver) others.push_back(shape);
  }
  std::size_t cell = 0;
  grid.Start(others.size() + 1);
  const Looks seen = LookOver(view.bounds, [&](Vector2 point, int row) {
    Look look = Look::Shown;
    if (!grid.Contains(0, row, *part, point - rest)) {
      look = Look::Outside;
    } else {
      for (std::size_t i = 0; i < others.size(); ++i) {
        if (!others[i].Contains(grid, i + 1, row, point)) continue;
        look = Look::Hidden;
        break;
      }
    }
    view.looks[cell++] = static_cast<std::uint8_t>(look);
    return look;
  });
  view.shown = seen.shown;
  view.hidden = seen.hidden;
  view.isLookedAt = true;
}

/// `ListParts` and `LookAtPart` of each.
template <class CoverOf>
void LookAtParts(const ObjectInit& other, CoverOf coverOf, std::vector<Collider*>& near, std::vector<Shape>& others,
                 GridShapes& grid, std::vector<PartInView>& parts, Vector2 rest = {0, 0},
                 std::span<const PartOnItsWay> falling = {}) {
  const std::size_t first = parts.size();
  ListParts(other, parts, rest);
  for (std::size_t i = first; i < parts.size(); ++i) {
    LookAtPart(other, parts[i], coverOf, near, others, grid, rest, falling);
  }
}

/// Of what was let go lately, what still falls, with all that it carries, `things`, and each part by which that hides
/// what lies behind it, `rest` from where the part is now to where it will rest. What a maker has sent on its way,
/// `onTheirWay`, with all that it carries, goes to `things` alone: it hides nothing until it comes down, and is judged
/// then. But for what `isBeside` names, which goes with what is judged.
template <class Part, class IsBeside>
void GatherFalling(std::span<const Handle<ObjectInit>> falling, std::span<const Handle<ObjectInit>> onTheirWay,
                   IsBeside isBeside, std::vector<const ObjectInit*>& things, std::vector<Part>& parts) {
  for (const Handle<ObjectInit>& handle : onTheirWay) {
    ObjectInit* other = handle.get();
    if (!other || isBeside(other)) continue;
    for (ObjectInit* carried : other->GetThisAndAllSnappedObjects()) things.push_back(carried);
  }
  for (const Handle<ObjectInit>& handle : falling) {
    ObjectInit* other = handle.get();
    const auto* draggable = other ? other->GetProperty<IDraggable>() : nullptr;
    if (!draggable || !draggable->isFalling() || isBeside(other) || !other->entity().activeInHierarchy()) continue;
    const Vector2 rest = other->sortingPosition() - other->sortingData().bottomOffset - Vector2(other->position());
    for (ObjectInit* carried : other->GetThisAndAllSnappedObjects()) {
      things.push_back(carried);
      for (const Collider* collider : carried->entity().GetComponentsInChildren<Collider>()) {
        if (HidesBy(*collider) && ObjectOf(*collider) == carried) parts.push_back({collider, carried, rest});
      }
    }
  }
}

/// Whether the collider, `rest` from where it is now, comes over the box.
bool ComesOver(const Collider& collider, Vector2 rest, const Bounds& box) {
  const Bounds bounds = collider.bounds();
  const Vector2 low = Vector2(bounds.min()) + rest;
  const Vector2 high = Vector2(bounds.max()) + rest;
  return low.x <= box.max().x && low.y <= box.max().y && high.x >= box.min().x && high.y >= box.min().y;
}

/// Whether any of the shapes `own` named by `near`, come `shift` from where they are now, lies over the middle of the
/// part.
template <class OwnShape>
bool CoversMiddle(const PartInView& view, std::span<const std::size_t> near, std::span<const OwnShape> own,
                  Vector2 shift) {
  const Vector2 middle = Vector2(view.bounds.center) - shift;
  return std::ranges::any_of(near, [&](std::size_t i) { return own[i].Contains(middle); });
}

/// Whether the load, its shapes `own` where it stands now come `shift` from there within `whole`, leaves enough in
/// sight of the parts of another thing: a third of what a touch takes it by, with a fingertip's room, and of a doll
/// also her tummy's middle, or what stands over it seems to be worn by her. Only a part that it hides more of than is
/// hidden already counts. `near` and `grid` are room for the search.
/// A part not looked at yet is looked at by `lookAt`, once the load may hide some of it.
template <class OwnShape, class LookAt>
bool LeavesInSightOf(std::span<PartInView> parts, const Bounds& whole, std::span<const OwnShape> own, Vector2 shift,
                     std::vector<std::size_t>& near, GridShapes& grid, float& leastLeft, LookAt lookAt) {
  const Vector2 low(whole.min());
  const Vector2 high(whole.max());
  for (PartInView& view : parts) {
    const Vector2 partLow(view.bounds.min());
    const Vector2 partHigh(view.bounds.max());
    if (partLow.x > high.x || partLow.y > high.y || partHigh.x < low.x || partHigh.y < low.y) continue;
    // Only the shapes whose boxes come over the part's can hide any of it.
    const Vector2 from = partLow - shift - kShapeSlack;
    const Vector2 to = partHigh - shift + kShapeSlack;
    near.clear();
    for (std::size_t i = 0; i < own.size(); ++i) {
      const OwnShape& shape = own[i];
      if (shape.min.x <= to.x && shape.min.y <= to.y && shape.max.x >= from.x && shape.max.y >= from.y) {
        near.push_back(i);
      }
    }
    if (near.empty()) continue;
    // Only a part that the load may hide is looked at, once.
    if (!view.isLookedAt) lookAt(view);
    grid.Start(near.size());
    const auto isOwn = [&](std::size_t i, int row, Vector2 at) {
      const OwnShape& shape = own[near[i]];
      return !shape.collider || grid.Contains(i, row, *shape.collider, at);
    };
    bool hidesMore = false;  // Than the others hide already.
    Looks looks;
    if (near.size() <= kMostShapeBits) {
      // The points of a column share their x, and those of a row their y: which boxes reach each is asked once, with a
      // bit for each shape, and only the points that some box reaches and that show so far are looked at again. What
      // the part's own measure found is copied only once the load hides more of it.
      const auto pointAt = [&](int column, int row) { return SightPointOf(view.bounds, column, row) - shift; };
      std::array<std::uint64_t, kSightSteps> rowBits{};
      for (int row = 0; row < kSightSteps; ++row) {
        const float y = pointAt(0, row).y;
        for (std::size_t i = 0; i < near.size(); ++i) {
          const OwnShape& shape = own[near[i]];
          if (y >= shape.min.y && y <= shape.max.y) rowBits[row] |= std::uint64_t{1} << i;
        }
      }
      std::array<std::uint64_t, kSightSteps> columnBits{};
      for (int column = 0; column < kSightSteps; ++column) {
        const float x = pointAt(column, 0).x;
        for (std::size_t i = 0; i < near.size(); ++i) {
          const OwnShape& shape = own[near[i]];
          if (x >= shape.min.x && x <= shape.max.x) columnBits[column] |= std::uint64_t{1} << i;
        }
      }
      // Where even the boxes of the shapes, hiding all that shows within them, leave enough of it in sight, with a
      // fingertip's room, so do the shapes, and none of them needs to be asked: what is left of it then is a third or
      // more, which is all that a share left in turn is told by. A doll whose middle they come over is judged whole.
      if (!(view.isBody && CoversMiddle(view, near, own, shift))) {
        Looks most = LooksOf(view);
        for (int column = 0; column < kSightSteps; ++column) {
          for (int row = 0; row < kSightSteps; ++row) {
            if (most.at[column][row] != Look::Shown || (rowBits[row] & columnBits[column]) == 0) continue;
            most.at[column][row] = Look::Hidden;
            --most.shown;
            ++most.hidden;
          }
        }
        const Measure least = MeasureLooks(view.bounds, most, kLeastSeenShare);
        if (least.share >= kLeastSeenShare && least.hasFingerRoom) continue;
      }
      for (int column = 0; column < kSightSteps; ++column) {
        if (columnBits[column] == 0) continue;
        for (int row = 0; row < kSightSteps; ++row) {
          if (LookOf(view, column, row) != Look::Shown || (rowBits[row] & columnBits[column]) == 0) continue;
          const Vector2 at = pointAt(column, row);
          bool isHidden = false;
          for (std::uint64_t bits = rowBits[row] & columnBits[column]; bits && !isHidden; bits &= bits - 1) {
            isHidden = isOwn(static_cast<std::size_t>(std::countr_zero(bits)), row, at);
          }
          if (!isHidden) continue;
          if (!hidesMore) looks = LooksOf(view);
          looks.at[column][row] = Look::Hidden;
          --looks.shown;
          ++looks.hidden;
          hidesMore = true;
        }
      }
    } else {
      std::size_t cell = 0;
      looks = LookOver(view.bounds, [&](Vector2 point, int row) {
        const Vector2 at = point - shift;
        const auto look = static_cast<Look>(view.looks[cell++]);
        if (look != Look::Shown) return look;
        bool isHidden = false;
        for (std::size_t i = 0; i < near.size() && !isHidden; ++i)
          isHidden = own[near[i]].IsInBox(at) && isOwn(i, row, at);
        hidesMore = hidesMore || isHidden;
        return isHidden ? Look::Hidden : Look::Shown;
      });
    }
    // A part that it hides nothing more of needs no measure.
    if (!hidesMore) continue;
    // Too little left of it is enough to tell, whatever room a finger would have.
    const Measure left = MeasureLooks(view.bounds, looks, kLeastSeenShare);
    leastLeft = std::min(leastLeft, left.share);
    if (left.share < kLeastSeenShare || !left.hasFingerRoom) return false;
    if (view.isBody && CoversMiddle(view, near, own, shift)) return false;
  }
  return true;
}

}  // namespace

GridShapes& GridShapes::Shared() {
  thread_local GridShapes grid;
  return grid;
}

void GridShapes::Start(std::size_t count) {
  _count = count;
  _lines.Clear();
  _lineOf.assign(count * kSightSteps, kUnlined);
}

bool GridShapes::Contains(std::size_t shape, int row, const Collider& collider, Vector2 point) {
  std::uint32_t& line = _lineOf[static_cast<std::size_t>(row) * _count + shape];
  if (line == kUnlined) line = _lines.Add(collider.outline(), point.y);
  return _lines.Contains(line, point.x);
}

LandingSearch::LandingSearch(ObjectInit& object, const SortingData& sortingData, const FloorSorting& floor,
                             const ISurface* elevatorSurface, bool mayStore)
    : _object(object),
      _sortingData(sortingData),
      _elevatorSurface(elevatorSurface),
      _mayStore(mayStore),
      _load(object.GetThisAndAllSnappedObjects()) {
  for (const ObjectGroup* group : Living(floor.parentSortingGroups)) {
    if (group->GetInit().entity().activeInHierarchy()) _groups.push_back(group);
  }
}

bool LandingSearch::BelongsToTheFloor(const ObjectInit& object) const {
  // Each step up is taken only where the carrier's group lists what lies below it, as the walk through the groups
  // does; anything else is decided by that walk.
  const ObjectInit* member = &object;
  const auto lists = [&member](const IObjectGroup& group) {
    const std::vector<ObjectInit*> members = group.GetMembers();
    return std::ranges::find(members, member) != members.end();
  };
  for (const Entity* entity = object.entity().parent(); entity; entity = entity->parent()) {
    const auto* holder = entity->GetComponent<InteractableObjectHolder>();
    const ObjectInit* carrier = holder ? holder->interactableInit() : nullptr;
    if (!carrier) continue;
    for (const ObjectGroup* group : _groups) {
      if (&group->GetInit() == carrier && lists(*group)) return true;
    }
    const IObjectGroup* group = carrier->GetObjectGroup();
    if (!group || !lists(*group)) break;
    member = carrier;
  }
  return std::ranges::find(ObjectsOfFloor(), &object) != ObjectsOfFloor().end();
}

const std::vector<ObjectInit*>& LandingSearch::ObjectsOfFloor() const {
  if (!_objectsOfFloor) {
    std::vector<ObjectInit*> all;
    for (const ObjectGroup* group : _groups) std::ranges::copy(group->GetAllObjects(true), std::back_inserter(all));
    _objectsOfFloor = std::move(all);
  }
  return *_objectsOfFloor;
}

Option<Landing> LandingSearch::Find() const {
  const Vector2 foot = Vector2(_object.position()) + _sortingData.bottomOffset;
  if (Option<Landing> below = TryGetFallPosition(foot)) return below;
  const Option<Landing> ground = GetClosestGround(foot);
  if (!ground) return None;
  return TryGetFallPosition(ground->position).GetOrElse(*ground);
}

Option<Landing> LandingSearch::Below(const Landing& landing) const {
  // What stands low on the ground, as the costume rack's lower shelf, has its front within the depth of the ground.
  // Nor does it go into the tray from there, whose chest may lie over that place.
  const Vector2 underFront{landing.position.x, landing.collider->bounds().min().y - kOutlineTolerance};
  return TryGetFallPosition(underFront, false);
}

Option<Landing> LandingSearch::TryGetFallPosition(Vector2 position, bool mayStore) const {
  if (Option<Landing> atPoint = TryRaycast(position, {0, 0}, mayStore)) return atPoint;
  return TryRaycast(position, {0, -1}, mayStore);
}

Option<Landing> LandingSearch::TryRaycast(Vector2 origin, Vector2 direction, bool mayStore) const {
  std::array<RaycastHit, kMaxHits> buffer;
  Option<Landing> highest;
  // The hits come front first, which decides among those of one height.
  for (const RaycastHit& hit : Physics::Raycast(origin, direction, kFallReach, MaskOf(kSurfaceLayer), buffer)) {
    if (highest && hit.point.y <= highest->position.y) continue;
    if (Option<Landing> landing = TryLandOn(*hit.collider, hit.point, mayStore)) highest = landing;
  }
  return highest;
}

Option<Landing> LandingSearch::TryLandOn(Collider& collider, Vector2 position, bool mayStore) const {
  ISurface* surface = AcceptingSurfaceOf(collider);
  if (surface && (surface == _elevatorSurface || BelongsToTheFloor(surface->GetInit()))) {
    return Landing{surface, &collider, position};
  }
  auto* tray = collider.entity().GetComponent<CharacterSelectionSurfaceCollider>();
  if (tray && mayStore && _mayStore && MayGoIntoTheTray(_object)) return Landing{tray, &collider, position};
  return None;
}

Option<Landing> LandingSearch::GetClosestGround(Vector2 position) const {
  Option<Landing> closest;
  for (const ObjectInit* object : ObjectsOfFloor()) {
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

namespace {

/// Whether it takes things off the map and back, or is what such a thing rides in, as the van that carries the
/// ambulance with its driver's seat and door: a run of it is a drive, which goes on with what is put on it.
bool IsAVehicle(const ObjectInit& carrier) {
  if (carrier.HasProperty<ITraveller>()) return true;
  const auto* group = carrier.GetProperty<ObjectGroup>();
  return group && std::ranges::any_of(group->baseObjects(), [](const Handle<InteractableObjectHolder>& each) {
           const ObjectInit* base = each ? each->interactableInit() : nullptr;
           return base && base->HasProperty<ITraveller>();
         });
}

}  // namespace

bool StillWhatCarries(const Transform& place, const ObjectInit& owner) {
  bool wasMoving = false;
  bool isPastOwner = false;
  for (const Transform* each = &place; each; each = each->parent()) {
    // Above the owner, only what is itself a thing of the house answers a tap with it, as the spring that the scale's
    // basket hangs from, or the wardrobe round its shelves, however many parts of it lie between.
    const auto* holder = each->entity().GetComponent<InteractableObjectHolder>();
    if (isPastOwner && !holder) continue;
    // What drives the place about, and all that carries that, goes on: what is put there rides along.
    if (const ObjectInit* carrier = holder ? holder->interactableInit() : nullptr; carrier && IsAVehicle(*carrier)) {
      break;
    }
    for (SwayTweenManagerV2* run : each->entity().GetComponents<SwayTweenManagerV2>()) {
      if (!run->isPlaying() || run->looping().isForever()) continue;
      run->run(SwayTweenManagerV2::Action::StopAndResetToEnd);
      wasMoving = true;
    }
    isPastOwner = isPastOwner || each == &owner.transform();
  }
  return wasMoving;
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

namespace {

/// `KeepInsideOutline` of the solid spans of the outline at the landing's height.
Option<float> KeepInsideSpans(std::span<const Span> spans, float x, float width) {
  if (spans.empty()) return None;
  const Span span = std::ranges::min(spans, {}, [x](const Span& each) { return each.DistanceToNearerEnd(x); });
  if (width > span.right - span.left) return span.middle();
  return Clamp(x, span.left + width / 2, span.right - width / 2);
}

}  // namespace

Option<float> KeepInsideOutline(const Landing& landing, float width) {
  const auto* polygon = dynamic_cast<const PolygonCollider*>(landing.collider);
  if (!polygon) return landing.position.x;
  return KeepInsideSpans(SolidSpansAt(*polygon, landing.position.y), landing.position.x, width);
}

std::pair<float, float> ReachAroundFoot(const ObjectInit& object) {
  const Vector2 foot = Vector2(object.position()) + object.sortingData().bottomOffset;
  Span own{foot.x, foot.x};
  // With what it carries, such as what a doll holds out in her hand.
  std::vector<const ObjectInit*> load{&object};
  if (const IObjectGroup* group = object.GetObjectGroup()) {
    std::ranges::copy(group->GetAllSnappedObjects(), std::back_inserter(load));
  }
  for (const ObjectInit* carried : load) {
    const Entity& entity = carried->entity();
    if (carried != &object && !entity.activeInHierarchy()) continue;
    const SortingData& box = carried->sortingData();
    const float middle = carried->position().x + box.bottomOffset.x;
    own = {std::min(own.left, middle - box.size.x / 2), std::max(own.right, middle + box.size.x / 2)};
    for (const Collider* collider : entity.GetComponentsInChildren<Collider>()) {
      if (collider->entity().layer() == kSurfaceLayer || !collider->isActiveAndEnabled() ||
          !IsOwnPart(entity, collider->entity())) {
        continue;
      }
      own = {std::min(own.left, collider->bounds().min().x), std::max(own.right, collider->bounds().max().x)};
    }
  }
  return {foot.x - own.left, own.right - foot.x};
}

Option<Vector2> RoomAt(const ObjectInit& object, const IFloorManager& floors, Vector2 foot) {
  return RoomAt(ReachAroundFoot(object), floors, foot);
}

Option<Vector2> RoomAt(std::pair<float, float> reach, const IFloorManager& floors, Vector2 foot) {
  const Option<Walls> walls = floors.WallsAt(foot);
  if (!walls) return None;
  const auto [toLeft, toRight] = reach;
  if (walls->right - walls->left < toLeft + toRight) return None;
  return Vector2(walls->left + toLeft, walls->right - toRight);
}

Reach ReachOf(const ObjectInit& mover, const IFloorManager& floors) {
  const SortingData& box = mover.sortingData();
  const Vector2 foot = Vector2(mover.position()) + box.bottomOffset;
  Span along{-kInfinity, kInfinity};
  Span up{-kInfinity, kInfinity};
  const auto narrow = [](Span& span, float left, float right) {
    span = {std::max(span.left, left), std::min(span.right, right)};
  };
  if (const Option<Walls> walls = floors.WallsAt(foot)) narrow(along, walls->left, walls->right);
  if (const ISurface* surface = mover.IsSnappedToSurface()) {
    const Collider& collider = surface->cachedCollider();
    const Bounds bounds = collider.bounds();
    narrow(along, bounds.min().x, bounds.max().x);
    narrow(up, bounds.min().y, bounds.max().y);
    if (const auto* polygon = dynamic_cast<const PolygonCollider*>(&collider)) {
      const std::vector<Span> spans = SolidSpansAt(*polygon, foot.y);
      const auto nearest = std::ranges::min_element(spans, {}, [&foot](const Span& span) {
        return foot.x < span.left ? span.left - foot.x : foot.x > span.right ? foot.x - span.right : 0.f;
      });
      if (nearest != spans.end()) narrow(along, nearest->left, nearest->right);
    }
  }
  // Wholly within, with all that a finger touches of it, such as the buttons at its sides: its middle where it is too
  // wide for that.
  const auto [toLeft, toRight] = ReachAroundFoot(mover);
  along = along.right - along.left < toLeft + toRight
              ? Span{along.middle() + (toLeft - toRight) / 2, along.middle() + (toLeft - toRight) / 2}
              : Span{along.left + toLeft, along.right - toRight};
  if (up.left > up.right) up = {up.middle(), up.middle()};
  return {.min = {along.left, up.left}, .max = {along.right, up.right}};
}

bool RunsInto(ObjectInit& mover, Vector2 front, std::vector<Collider*>& found) {
  std::vector<const ObjectInit*> beside;
  for (const ObjectInit* carried : mover.GetThisAndAllSnappedObjects()) beside.push_back(carried);
  const ObjectInit* carrier = mover.IsSnappedToSurface() ? &mover.IsSnappedToSurface()->GetInit() : nullptr;
  for (std::size_t i = 0; carrier && i < kMostCarriers; ++i, carrier = CarrierOf(*carrier)) beside.push_back(carrier);
  // Nor is what it stands over already, as a van that it was put down in front of: it may drive over that, or off it.
  const Vector2 foot = Vector2(mover.position()) + mover.sortingData().bottomOffset;
  const Vector2 size(mover.sortingData().size);
  Physics::OverlapBox(foot - Vector2(size.x / 2, 0), foot + Vector2(size.x / 2, size.y), ~MaskOf(kSurfaceLayer), found);
  for (const Collider* collider : found) {
    if (const ObjectInit* owner = ObjectOf(*collider)) beside.push_back(owner);
  }
  Physics::OverlapBox(front, front + Vector2(0, size.y), ~MaskOf(kSurfaceLayer), found);
  return std::ranges::any_of(found, [&beside](const Collider* collider) {
    const ObjectInit* owner = ObjectOf(*collider);
    return owner && collider->isActiveAndEnabled() && owner->entity().activeInHierarchy() &&
           !ContainsItem(beside, owner);
  });
}

bool IsLiveStorey(IFloorManager& floors, int floor) {
  return std::ranges::any_of(Living(floors.SortingOf(floor).parentSortingGroups),
                             [](const ObjectGroup* group) { return group->GetInit().entity().activeInHierarchy(); });
}

bool IsToolOut(const ObjectInit& machine) { return LiftOf(machine).isSome(); }

namespace {

/// Nothing but its own way keeps it from coming to rest: no finger, holder or the tray has it, and it does not fall.
bool IsLeftToItself(const ObjectInit& mover) {
  if (mover.doNotSort() || mover.maybeSpecialLocationRx().value() || Carrying::IsHeld(mover)) return false;
  const auto* draggable = mover.GetProperty<IDraggable>();
  if (draggable && (draggable->IsDragged() || draggable->isFalling())) return false;
  // What a finger takes only a part of, as the treadmill its clip, stands where the house stands it, and a load puts it
  // there again: moved to be in sight, or clear of a button, it would come back over what was let go there meanwhile.
  if (draggable && !Carrying::OwnDraggable(mover)) return false;
  // What a holder keeps, it places itself.
  return mover.IsSnappedToSurface() || LiesFree(mover);
}

}  // namespace

bool IsOnADrawnStorey(const ObjectInit& object) {
  // The storey that the view leaves is still drawn, and what comes to rest there as the view goes, as at the end of a
  // throw's slide, must show once the view comes back.
  IFloorManager& floors = object.commonArgs().floorManager;
  const int storey = floors.GetFloorByPosition(object.sortingPosition().y);
  return storey == floors.currentFloor() || IsLiveStorey(floors, storey);
}

bool MayRestInSight(const ObjectInit& mover) { return IsLeftToItself(mover) && IsOnADrawnStorey(mover); }

void RestInSightOnceDrawn(ObjectInit& mover, bool unlessSeen, Option<Vector2> within) {
  if (MayRestInSight(mover)) return RestInSight(mover, unlessSeen, false, false, within);
  if (!IsLeftToItself(mover)) return;
  // No place on a storey that is not drawn can be judged in sight: it waits there, as what is let fall there does, and
  // comes down where it shows once the storey is entered. A save keeps that it waits.
  mover.TrySurfaceUnsnap();
  std::vector<Handle<ObjectInit>>& waiting = mover.commonArgs().sortingEventHandler.waitingToFall;
  if (!ContainsItem(waiting, Handle<ObjectInit>(mover))) waiting.emplace_back(mover);
}

void RestInSight(ObjectInit& mover, bool unlessSeen, bool amongRiders, bool ridersAsSaved, Option<Vector2> within) {
  if (!MayRestInSight(mover)) return;
  const IFloorManager& floors = mover.commonArgs().floorManager;
  Reach reach = ReachOf(mover, floors);
  // Where the narrower room leaves no place at all, the room of its own stands.
  if (within && std::max(reach.min.x, within->x) <= std::min(reach.max.x, within->y)) {
    reach.min.x = std::max(reach.min.x, within->x);
    reach.max.x = std::min(reach.max.x, within->y);
  }
  if (!unlessSeen) mover.TrySurfaceUnsnap();
  const Handle<ObjectInit> handle(mover);
  const auto land = [handle](Vector2 at) {
    if (handle) handle->transform().SetPosition({at, handle->position().z});
  };
  mover.commonArgs().sortingEventHandler.onEndInteraction.Push({.init = handle,
                                                                .fallAction = land,
                                                                .setSortingPosition = true,
                                                                .sortingData = mover.sortingData(),
                                                                .within = Vector2(reach.min.x, reach.max.x),
                                                                .unlessSeen = unlessSeen,
                                                                .amongRiders = unlessSeen && amongRiders,
                                                                .ridersAsSaved = ridersAsSaved});
}

void RestInSightWhereItLies(ObjectInit& object) {
  if (object.IsSnappedToSurface()) return RestInSight(object, true);
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  const Option<SnapperData> snap = snapper ? snapper->IsSnapped() : None;
  if (snap && snap->snappedTo) snap->snappedTo->KeepInSightWhereMoved(object);
}

bool LayOut(ObjectInit& made, bool isImmediately) {
  bool isInSight = true;
  WhileSet<bool*>(made.commonArgs().sortingEventHandler.layingOutInSight, &isInSight, nullptr,
                  [&] { Carrying::LetFall(made, isImmediately); });
  if (isInSight) return true;
  Spawning::Destroy(made, {.forceDestroy = true});
  return false;
}

bool Sight::ShowsAThird() const { return share >= kLeastSeenShare; }

bool Sight::IsSeen() const { return share >= kLeastSeenShare && hasFingerRoom && showsMiddle; }

bool Sight::IsEnough() const { return IsSeen() && !hidesAnother && !isUnderTray && !underControl; }

bool Sight::MayStay() const { return IsSeen() && !hidesKept && leftOfHidden >= kLeastSeenShare; }

bool Sight::HidesNothingWhole() const { return share > 0 && !hidesKept && leftOfHidden > 0; }

bool Sight::IsBetterThan(const Sight& other) const {
  // Above all, what a holder has just been given stays in sight; then it is found again; then it leaves the others to
  // be found, and where it must hide some of one, as much of that as can be left in sight. A control of the screen
  // over it is no reason to hide another: it comes down beside the control after, or the view moves aside from it.
  const auto rank = [](const Sight& sight) {
    return std::tuple(!sight.hidesKept, sight.share >= kLeastSeenShare && sight.hasFingerRoom, !sight.isUnderTray,
                      !sight.hidesAnother, std::min(sight.leftOfHidden, kLeastSeenShare), !sight.underControl,
                      sight.showsMiddle, sight.hasFingerRoom, sight.share);
  };
  return rank(*this) > rank(other);
}

SightJudge::SightJudge(ObjectInit& object, const SortingData& sortingData, const ISurface& surface,
                       const Option<KeptInSight>& kept, std::span<const Handle<ObjectInit>> falling,
                       std::span<ObjectInit* const> fellows)
    : _object(object),
      _sortingData(sortingData),
      _kept(kept),
      _grip(GripOf(object)),
      _area(_grip ? _grip->bounds() : sortingData.ToBounds(object.transform())),
      _beside(object.GetThisAndAllSnappedObjects()),
      _load(_beside.size()),
      _surfaceOrder(surface.sortingType()),
      _keepsOrder(!SortingHelpers::OrderKey({0, 0}, 0, surface.sortingType(), false)) {
  // A doll pushed out of a bed keeps the pose of lying there until she stands on the ground: her grip, and all that
  // she hides, are then judged by her drawn box.
  const Bounds drawn = sortingData.ToBounds(object.transform());
  const bool isPosed = kept && object.HasProperty<ICharacter>() && _grip && !IsWithin(_grip->bounds(), drawn);
  if (isPosed) {
    _grip = nullptr;
    _area = drawn;
  }
  // What it carries does not hide it, nor does the furniture that its surface is part of, such as a cupboard round its
  // shelf: what lies inside is meant to be behind the doors.
  ObjectInit* carrier = &surface.GetInit();
  for (std::size_t i = 0; carrier && i < kMostCarriers; ++i, carrier = CarrierOf(*carrier)) _beside.push_back(carrier);
  if (kept && kept->newcomer) _beside.push_back(const_cast<ObjectInit*>(kept->newcomer));
  _beside.insert(_beside.end(), fellows.begin(), fellows.end());

  // What it carries hides by its colliders, or a doll in a pose she leaves by her drawn box.
  const auto add = [this](const Collider* collider, const Bounds& bounds) {
    // A collider covers as far as its skin, as a `Shape` does; a drawn box only as far as it is drawn.
    const float skin = collider ? Outline::kSkin : 0;
    _own.push_back({.collider = collider, .min = Vector2(bounds.min()) - skin, .max = Vector2(bounds.max()) + skin});
    if (_whole) {
      _whole->Encapsulate(bounds);
    } else {
      _whole = bounds;
    }
  };
  for (std::size_t i = 0; i < _load; ++i) {
    const ObjectInit& carried = *_beside[i];
    if (isPosed && carried.HasProperty<ICharacter>()) {
      add(nullptr, carried.sortingData().ToBounds(carried.transform()));
      continue;
    }
    for (const Collider* collider : carried.entity().GetComponentsInChildren<Collider>()) {
      if (!HidesBy(*collider)) continue;
      add(collider, collider->bounds());
      if (i == 0) continue;
      if (_carried) {
        _carried->Encapsulate(collider->bounds());
      } else {
        _carried = collider->bounds();
      }
    }
  }
  // What it carries that a finger takes out of it, as a basket's toys, must show where it comes to rest as well as
  // itself: the search looks for what may hide them all. What the rest of the load hides of one goes with it.
  _reach = _area;
  for (std::size_t i = 1; i < _load; ++i) {
    const ObjectInit& carried = *_beside[i];
    const Collider* grip = carried.HasProperty<IDraggable>() ? GripOf(carried) : nullptr;
    if (!grip || !grip->isActiveAndEnabled() || !DrawsItself(carried)) continue;
    const Bounds bounds = grip->bounds();
    LoadGrip each{.collider = grip, .object = &carried, .min = Vector2(bounds.min()), .max = Vector2(bounds.max())};
    // The parts of the rest of the load that are drawn over it, as the load stands.
    const float z = grip->transform().position().z;
    for (std::size_t shape = 0; shape < _own.size(); ++shape) {
      const Collider* collider = _own[shape].collider;
      if (collider && collider->transform().position().z < z && !IsOwnPart(carried.entity(), collider->entity())) {
        each.over.push_back(shape);
      }
    }
    const Measure alone = MeasureArea(bounds, [&](Vector2 point, int /*row*/) {
      if (!grip->OverlapPoint(point)) return Look::Outside;
      return IsUnderLoad(each, point) ? Look::Hidden : Look::Shown;
    });
    // Wholly under the rest of the load, it is the load's to show.
    if (alone.share <= 0) continue;
    each.aloneShare = alone.share;
    each.aloneHasFingerRoom = alone.hasFingerRoom;
    _loadGrips.push_back(each);
    _reach.Encapsulate(bounds);
    // A finger on its own touch area where this lies in front takes this out of it, not the thing itself. A doll's
    // clothes and what she holds go by the rules of what she wears.
    const auto* draggable = carried.GetProperty<IDraggable>();
    if (_grip && !object.HasProperty<ICharacter>() && draggable->IsInteractable() &&
        z < _grip->transform().position().z) {
      _takers.push_back({.collider = grip, .min = each.min - Outline::kSkin, .max = each.max + Outline::kSkin});
    }
  }
  if (!_takers.empty()) {
    const Looks alone = LookOver(
        _area, [this](Vector2 point, int /*row*/) { return _grip->OverlapPoint(point) ? Look::Shown : Look::Outside; });
    _asksRoomBesideLoad = HasFingerRoomBeside(_area, alone, [this](Vector2 point) { return IsTaken(point); });
  }

  // The rest of the load of its surface stands in the draw order as the last sort put it, and it will come to lie
  // among them by the surface's order: in front of those that go behind it, behind the back faces of the others.
  _frontOfMembers = surface.snapParent().position().z - SortingHelpers::kDepthPadding;
  const ObjectInit* last = nullptr;
  float lastBackFace = 0;
  const std::vector<ObjectInit*> members = surface.GetMembers();
  _members.reserve(members.size());
  for (ObjectInit* member : members) {
    if (member == &object || member->doNotSort()) continue;
    const float backFace = BackFaceOf(*member);
    const auto key = SortingHelpers::OrderKey(member->sortingPosition(), member->sortingTieBreak(),
                                              surface.sortingType(), member->liesFlat());
    _members.push_back({key.GetOrElse(SortingHelpers::SortKey()), backFace});
    if (!last || backFace < lastBackFace) {
      last = member;
      lastBackFace = backFace;
    }
  }
  if (last) _frontOfMembers = lastBackFace - last->Depth(0) - SortingHelpers::kDepthPadding;

  // What still falls, let go a moment before, is seen where it will rest, not where it is on its way.
  GatherFalling(
      falling, _object.commonArgs().sortingEventHandler.onTheirWay,
      [this](ObjectInit* other) { return ContainsItem(_beside, other); }, _falling, _fallingParts);
}

std::pair<float, float> SightJudge::Reach() const {
  const float half = _sortingData.size.x / 2;
  if (!_carried) return {half, half};
  const float foot = _object.position().x + _sortingData.bottomOffset.x;
  return {std::max(half, foot - _carried->min().x), std::max(half, _carried->max().x - foot)};
}

bool SightJudge::IsTaken(Vector2 point) const {
  return std::ranges::any_of(_takers, [point](const OwnShape& taker) { return taker.Contains(point); });
}

bool SightJudge::IsUnderLoad(const LoadGrip& carried, Vector2 point) const {
  return std::ranges::any_of(carried.over, [&](std::size_t shape) { return _own[shape].Contains(point); });
}

bool SightJudge::OwnShape::IsInBox(Vector2 point) const {
  return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

bool SightJudge::OwnShape::Contains(Vector2 point) const {
  return IsInBox(point) && (!collider || collider->OverlapPoint(point));
}

float SightJudge::DepthAt(Vector2 position) const {
  if (!_keepsOrder) {
    const auto key = *SortingHelpers::OrderKey(position, _object.sortingTieBreak(), _surfaceOrder, _object.liesFlat());
    // Of those that do not go behind it, the one that goes furthest back is the nearest in front of it. A place or two
    // is judged for each of most landings, so the members are looked through rather than put in order.
    const Member* inFront = nullptr;
    for (const Member& member : _members) {
      if (member.key < key && (!inFront || inFront->key < member.key)) inFront = &member;
    }
    if (inFront) return inFront->backFace + kBetweenNeighbours;
  }
  return _frontOfMembers + kBetweenNeighbours;
}

Sight SightJudge::At(const Landing& landing) {
  Sight sight;
  if (!std::holds_alternative<ISurface*>(landing.place)) return sight;
  const Vector2 shift = landing.position - (Vector2(_object.position()) + _sortingData.bottomOffset);
  Bounds area = _area;
  area.center += Vector3(shift, 0);
  const float depth = DepthAt(landing.position);

  // Room that every place judged reuses, so that the search allocates little: each use starts it afresh.
  thread_local std::vector<Hider> hiders;
  thread_local std::vector<bool> hides;
  thread_local std::vector<const ObjectInit*> behind;
  hiders.clear();
  Bounds reach = _reach;
  reach.center += Vector3(shift, 0);
  // What may hide it, and what its load may hide in turn, are found in one search round both, and each is told apart
  // by the box that a search of its own would have been.
  Option<Bounds> whole = _whole;
  if (whole) whole->center += Vector3(shift, 0);
  Vector2 searchMin(reach.min());
  Vector2 searchMax(reach.max());
  if (whole) {
    searchMin = glm::min(searchMin, Vector2(whole->min()));
    searchMax = glm::max(searchMax, Vector2(whole->max()));
  }
  const std::span<Nearby> nearby = NearbyWithin(searchMin, searchMax);
  // A tool hides from its place, `offset` from where it is now, while its machine stands where it is.
  const auto addHider = [&](const Collider& collider, const ObjectInit& cover, Vector2 offset, bool isTool = false) {
    sight.isUnderTray = sight.isUnderTray || IsInTray(cover);
    auto known = std::ranges::find(sight.covers, &cover, &Cover::object);
    if (known == sight.covers.end()) {
      // Where the other is seen: one just put into a seat may not have its new sorting position yet.
      Bounds seen = cover.sortingData().ToBounds(cover.transform());
      if (!isTool) seen.center += Vector3(offset, 0);
      sight.covers.push_back(
          {.object = &cover,
           .seen = seen,
           .foot = cover.HasProperty<ICharacter>() ? Option<float>() : Some(cover.sortingPosition().y)});
      known = std::prev(sight.covers.end());
    }
    hiders.push_back(
        {Shape(collider, collider.bounds(), offset), static_cast<std::size_t>(known - sight.covers.begin())});
  };
  for (Nearby& each : nearby) {
    if (!MeetsBox(each.min, each.max, reach)) continue;
    if (each.z >= depth) break;
    if (!Asked(each).hides || !each.owner) continue;
    const Collider* collider = each.collider;
    const Owner& known = OwnerOf(each);
    // A machine whose tool is out hides where it stands, from where it will be drawn again, and its tool from its
    // place.
    const bool isTool = known.lift && known.tool && collider->entity().IsWithin(*known.tool);
    if (known.lift && each.z + *known.lift >= depth) continue;
    if (known.cover) addHider(*collider, *known.cover, isTool ? known.toolShift : Vector2(0), isTool);
  }
  for (const FallingPart& falling : _fallingParts) {
    const ObjectInit* cover = OwnerOf(*falling.object).cover;
    if (!cover || falling.collider->transform().position().z >= depth) continue;
    if (!ComesOver(*falling.collider, falling.rest, reach)) continue;
    addHider(*falling.collider, *cover, falling.rest);
  }

  // The newcomer will stand in the area kept in sight: what comes down behind it is hidden there.
  const bool isBehindKept = _kept && depth > _kept->z;
  if (isBehindKept) sight.covers.push_back({.object = nullptr, .seen = _kept->area, .foot = None});
  if (!hiders.empty() || isBehindKept) {
    hides.assign(sight.covers.size(), false);  // The area kept in sight, if it counts, is the last.
    GridShapes& grid = GridShapes::Shared();
    grid.Start(hiders.size() + 1);
    const Looks looks = LookOver(area, [&](Vector2 point, int row) {
      if (_grip && !grid.Contains(0, row, *_grip, point - shift)) return Look::Outside;
      if (isBehindKept && _kept->area.Contains({point, _kept->area.center.z})) {
        hides.back() = true;
        return Look::Hidden;
      }
      // Judging the others whole, it tells of each that is drawn over it, not only of the first.
      Look look = Look::Shown;
      for (std::size_t i = 0; i < hiders.size(); ++i) {
        if (hiders[i].shape.Contains(grid, i + 1, row, point)) {
          hides[hiders[i].cover] = true;
          look = Look::Hidden;
          if (!_othersWhole) break;
        }
      }
      return look;
    });
    const Measure seen = MeasureLooks(area, looks);
    sight.share = seen.share;
    sight.hasFingerRoom =
        seen.hasFingerRoom && (!_asksRoomBesideLoad ||
                               HasFingerRoomBeside(area, looks, [&](Vector2 point) { return IsTaken(point - shift); }));
    // Its middle, where a child first reaches for it, shows too.
    const Vector2 middle(area.center);
    sight.showsMiddle =
        (isBehindKept && _kept->area.Contains({middle, _kept->area.center.z})) ||
                std::ranges::any_of(hiders, [middle](const Hider& hider) { return hider.shape.Contains(middle); })
            ? false
            : true;
    // Of what it carries, the one that shows least counts as much as its own touch area: of what the rest of the load
    // leaves of it in sight, the share that nothing else hides there.
    for (const LoadGrip& carried : _loadGrips) {
      const Bounds bounds = Bounds::FromMinMax(Vector3(carried.min + shift, 0), Vector3(carried.max + shift, 0));
      grid.Start(hiders.size() + 1);
      const Measure load = MeasureArea(bounds, [&](Vector2 point, int row) {
        if (!grid.Contains(0, row, *carried.collider, point - shift)) return Look::Outside;
        if (IsUnderLoad(carried, point - shift)) return Look::Hidden;
        for (std::size_t i = 0; i < hiders.size(); ++i) {
          if (hiders[i].shape.Contains(grid, i + 1, row, point)) {
            hides[hiders[i].cover] = true;
            return Look::Hidden;
          }
        }
        return Look::Shown;
      });
      sight.share = std::min(sight.share, load.share / carried.aloneShare);
      if (carried.aloneHasFingerRoom) sight.hasFingerRoom = sight.hasFingerRoom && load.hasFingerRoom;
    }
    for (std::size_t i = sight.covers.size(); i-- > 0;) {
      if (!hides[i]) sight.covers.erase(sight.covers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  } else {
    sight.covers.clear();
  }

  // Nor may it hide in turn what can be carried and lies behind it, or an area kept in sight: the load's own colliders,
  // where it will stand, must leave enough of each to be seen.
  if (!whole) return sight;
  const auto measureLeft = [&](const Bounds& hidden, const Collider* shape) {
    return MeasureArea(hidden, [&](Vector2 point, int /*row*/) {
      if (shape && !shape->OverlapPoint(point)) return Look::Outside;
      const Vector2 own = point - shift;
      return std::ranges::any_of(_own, [own](const OwnShape& each) { return each.Contains(own); }) ? Look::Hidden
                                                                                                   : Look::Shown;
    });
  };
  // The place that the newcomer has just been given is where the child looks: what it pushed out leaves nearly all of
  // it in sight.
  if (_kept && depth < _kept->z && measureLeft(_kept->area, nullptr).share < kLeastKeptShare) {
    sight.hidesAnother = true;
    sight.hidesKept = true;
    sight.covers.push_back({.object = nullptr, .seen = _kept->area, .foot = None});
  }
  behind.clear();
  // A machine's tool, by which a touch takes it, is judged `partsRest` from where the finger has it: at its place.
  const auto judgeBehind = [&](const ObjectInit* other, Vector2 rest, Vector2 partsRest) {
    if (!other || ContainsItem(behind, other)) return;
    behind.push_back(other);
    if (LeavesInSight(*other, shift, *whole, sight.leftOfHidden, partsRest)) return;
    sight.hidesAnother = true;
    Bounds seen = other->sortingData().ToBounds(other->transform());
    seen.center += Vector3(rest, 0);
    sight.covers.push_back(
        {.object = other, .seen = seen, .foot = None, .back = Some(other->sortingPosition().y + rest.y)});
  };
  for (Nearby& each : nearby) {
    // What still falls is judged where it will rest, below.
    if (!Asked(each).owner) continue;
    // A machine whose tool is out stands where it will be drawn again, with its tool back at its place.
    const Owner& known = OwnerOf(each);
    const bool isTool = known.lift && known.tool && each.collider->entity().IsWithin(*known.tool);
    const Vector2 toolShift = isTool ? known.toolShift : Vector2(0);
    if (each.z + known.lift.GetOrElse(0) <= depth || !MeetsBox(each.min + toolShift, each.max + toolShift, *whole)) {
      continue;
    }
    const ObjectInit* other = known.behind;
    if (!other || ContainsItem(_falling, other)) continue;
    const Collider* grip = GripOf(*other);
    const bool isGripOut = known.lift && known.tool && grip && grip->entity().IsWithin(*known.tool);
    judgeBehind(other, Vector2(0), isGripOut ? known.toolShift : Vector2(0));
  }
  for (const FallingPart& falling : _fallingParts) {
    if (falling.collider->transform().position().z <= depth || !ComesOver(*falling.collider, falling.rest, *whole)) {
      continue;
    }
    judgeBehind(OwnerOf(*falling.object).behind, falling.rest, falling.rest);
  }
  StandsAlone(landing.position, depth, nearby, sight);
  return sight;
}

void SightJudge::StandsAlone(Vector2 foot, float depth, std::span<Nearby> nearby, Sight& sight) {
  // Of two that stand at one point a child sees one, however much of the other shows round it, and a finger on the
  // middle of the one drawn behind takes the other: come down where another stands, it hides that one whole, or is
  // hidden itself. What still falls stands where it will rest, which is where it is sorted.
  thread_local std::vector<const ObjectInit*> met;
  met.clear();
  const auto meet = [&](const ObjectInit* other, bool isBehind) {
    if (!other || ContainsItem(met, other)) return;
    met.push_back(other);
    if (!SortingHelpers::StandAtOnePoint(foot, other->sortingPosition())) return;
    const Bounds seen = other->sortingData().ToBounds(other->transform());
    if (isBehind) {
      sight.hidesAnother = true;
      sight.leftOfHidden = 0;
      sight.covers.push_back({.object = other, .seen = seen, .foot = None, .back = Some(other->sortingPosition().y)});
      return;
    }
    sight.showsMiddle = false;
    if (std::ranges::find(sight.covers, other, &Cover::object) == sight.covers.end()) {
      const Option<float> otherFoot = other->HasProperty<ICharacter>() ? None : Some(other->sortingPosition().y);
      sight.covers.push_back({.object = other, .seen = seen, .foot = otherFoot});
    }
  };
  for (Nearby& each : nearby) {
    const ObjectInit* owner = Asked(each).owner;
    if (!owner || !SortingHelpers::StandAtOnePoint(foot, owner->sortingPosition())) continue;
    const Owner& known = OwnerOf(each);
    meet(known.behind, each.z + known.lift.GetOrElse(0) > depth);
  }
  for (const FallingPart& falling : _fallingParts) {
    if (SortingHelpers::StandAtOnePoint(foot, falling.object->sortingPosition())) {
      meet(OwnerOf(*falling.object).behind, falling.collider->transform().position().z > depth);
    }
  }
}

bool SightJudge::LeavesInSight(const ObjectInit& other, Vector2 shift, const Bounds& whole, float& leastLeft,
                               Vector2 rest) {
  // What hides the other counts whatever it is, but for what its own surface is part of, the load where it was let go
  // and the newcomer on its way, which will stand elsewhere, and what a finger holds; what still falls, where it will
  // rest.
  const auto isMoving = [this](const ObjectInit* each) {
    const auto load = std::span(_beside).first(_load);
    return std::ranges::find(load, each) != load.end() || (_kept && _kept->newcomer == each);
  };
  const auto coverOf = [this, &isMoving](const ObjectInit& owner) -> const ObjectInit* {
    if (_othersWhole) return nullptr;
    const ObjectInit& wearer = WearerOf(owner);
    if (isMoving(&owner) || isMoving(&wearer) || IsCarriedOff(wearer)) return nullptr;
    return DrawsItself(owner) ? &wearer : nullptr;
  };
  auto known = std::ranges::find(_behind, &other, &Behind::object);
  if (known == _behind.end()) {
    const std::size_t first = _partsBehind.size();
    ListParts(other, _partsBehind, rest);
    _behind.push_back({.object = &other, .first = first, .count = _partsBehind.size() - first, .rest = rest});
    known = std::prev(_behind.end());
  }
  // What is drawn in front of a part is looked at only once a place may hide the part: most places hide none.
  const Vector2 partsRest = known->rest;
  const auto lookAt = [&](PartInView& view) {
    thread_local std::vector<Shape> others;
    // Within the search round the places, what lies over the part is found among what that found.
    const Vector2 low(view.bounds.min());
    const Vector2 high(view.bounds.max());
    const bool isFound = _hasSearched && glm::all(glm::greaterThanEqual(low, _searchedMin)) &&
                         glm::all(glm::lessThanEqual(high, _searchedMax));
    if (isFound) {
      _overBehind.clear();
      for (const Nearby& each : _nearby) {
        if (MeetsBox(each.min, each.max, view.bounds)) _overBehind.push_back(each.collider);
      }
    }
    LookAtPart(other, view, coverOf, _overBehind, others, GridShapes::Shared(), partsRest,
               std::span<const FallingPart>(_fallingParts), std::span<const ObjectInit* const>(_falling), isFound);
  };
  return LeavesInSightOf(std::span(_partsBehind).subspan(known->first, known->count), whole,
                         std::span(std::as_const(_own)), shift, _ownNear, GridShapes::Shared(), leastLeft, lookAt);
}

std::span<SightJudge::Nearby> SightJudge::NearbyWithin(Vector2 min, Vector2 max) {
  if (!_hasSearched || glm::any(glm::lessThan(min, _searchedMin)) || glm::any(glm::greaterThan(max, _searchedMax))) {
    const Vector2 size = max - min;
    _searchedMin = min - size;
    _searchedMax = max + size;
    _hasSearched = true;
    Physics::OverlapBox(_searchedMin, _searchedMax, ~MaskOf(kSurfaceLayer), _near);
    _nearby.clear();
    _nearby.reserve(_near.size());
    for (Collider* collider : _near) {
      const Outline& outline = collider->outline();
      _nearby.push_back(
          {.collider = collider, .min = outline.min(), .max = outline.max(), .z = collider->transform().position().z});
    }
  }
  return _nearby;
}

SightJudge::Nearby& SightJudge::Asked(Nearby& nearby) const {
  if (nearby.isAsked) return nearby;
  const ObjectInit* owner = ObjectOf(*nearby.collider);
  nearby.isAsked = true;
  nearby.hides = HidesBy(*nearby.collider);
  nearby.owner = owner && !ContainsItem(_falling, owner) ? owner : nullptr;
  return nearby;
}

const SightJudge::Owner& SightJudge::OwnerOf(Nearby& nearby) {
  if (!nearby.isKnown) {
    nearby.known = static_cast<std::size_t>(&OwnerOf(*Asked(nearby).owner) - _owners.data());
    nearby.isKnown = true;
  }
  return _owners[nearby.known];
}

const SightJudge::Owner& SightJudge::OwnerOf(const ObjectInit& owner) {
  if (const auto known = std::ranges::find(_owners, &owner, &Owner::object); known != _owners.end()) return *known;
  const ObjectInit& wearer = WearerOf(owner);
  const auto isBeside = [this](const ObjectInit* other) { return std::ranges::find(_beside, other) != _beside.end(); };
  // What a finger holds goes with it, but for a machine whose tool is out, which stays standing where it stood.
  const auto lift = LiftOf(wearer);
  const bool counts = !isBeside(&owner) && !isBeside(&wearer) && (lift || !Carrying::IsHeld(wearer));
  Owner known{.object = &owner, .cover = nullptr, .behind = nullptr};
  if (lift) {
    known.lift = lift->z;
    known.tool = lift->tool;
    known.toolShift = lift->toolShift;
  }
  if (counts && DrawsItself(owner)) known.cover = &wearer;
  // What a doll holds or wears, where a finger takes it by itself, must show as she does.
  const ObjectInit& judged = &owner != &wearer && GripOf(owner) && DrawsItself(owner) ? owner : wearer;
  if (counts && owner.HasProperty<IDraggable>() && GripOf(judged) && DrawsItself(judged)) known.behind = &judged;
  _owners.push_back(known);
  return _owners.back();
}

const ObjectInit* HiderOf(const Collider& collider) {
  const ObjectInit* owner = ObjectOf(collider);
  return owner && HidesNow(collider) && DrawsItself(*owner) ? &WearerOf(*owner) : nullptr;
}

std::vector<Vector2> SightPointsOf(const Collider& collider) {
  const Bounds area = collider.bounds();
  std::vector<Vector2> points;
  for (int column = 0; column < kSightSteps; ++column) {
    for (int row = 0; row < kSightSteps; ++row) {
      const Vector2 point = SightPointOf(area, column, row);
      if (collider.OverlapPoint(point)) points.push_back(point);
    }
  }
  return points;
}

bool HidesNowOf(const Collider& collider, const Entity& own, std::span<const Entity* const> besides) {
  const Entity& cover = collider.entity();
  const auto isBeside = [&cover](const Entity* beside) { return beside && cover.IsWithin(*beside); };
  return !cover.IsWithin(own) && std::ranges::none_of(besides, isBeside) && HiderOf(collider);
}

void VisitCoversNow(const Collider& grip, const Entity& own, std::span<const Entity* const> besides,
                    const std::function<void(std::span<const Collider* const>)>& visit) {
  std::vector<const Collider*> covers;
  for (const Vector2& point : SightPointsOf(grip)) {
    const std::vector<RaycastHit> hits = Physics::Raycast(point, {0, 0}, 0);
    const auto at = std::ranges::find(hits, &grip, &RaycastHit::collider);
    covers.clear();
    for (auto hit = hits.begin(); hit != at; ++hit) {
      if (HidesNowOf(*hit->collider, own, besides)) covers.push_back(hit->collider);
    }
    visit(covers);
  }
}

float ShownShareNow(const Collider& grip, const Entity& own, std::span<const Entity* const> besides) {
  int points = 0;
  int shown = 0;
  VisitCoversNow(grip, own, besides, [&](std::span<const Collider* const> covers) {
    ++points;
    if (covers.empty()) ++shown;
  });
  return points == 0 ? 0 : static_cast<float>(shown) / static_cast<float>(points);
}

namespace {

/// What neither hides it nor is hidden by it: its load, and what carries it.
std::vector<const ObjectInit*> WithCarriers(const ObjectInit& object, const std::vector<ObjectInit*>& load) {
  std::vector<const ObjectInit*> beside(load.begin(), load.end());
  for (const ObjectInit* carrier = Carrying::CarrierOf(object); carrier && beside.size() < load.size() + kMostCarriers;
       carrier = Carrying::CarrierOf(*carrier)) {
    beside.push_back(carrier);
  }
  return beside;
}

/// What carries it as a pile does, from the thing just under it down to the lowest that a finger takes with it, as the
/// food under a food: drawn where they stand, they hide what lies behind them together with it.
std::vector<const ObjectInit*> PileUnder(const ObjectInit& object) {
  std::vector<const ObjectInit*> pile;
  for (const ObjectInit* carrier = Carrying::CarrierOf(object);
       carrier && pile.size() < kMostCarriers && Carrying::OwnDraggable(*carrier) &&
       !carrier->HasProperty<ICharacter>();
       carrier = Carrying::CarrierOf(*carrier)) {
    pile.push_back(carrier);
  }
  return pile;
}

/// Whether another holder holds it, one that stands where it stands, as the juice machine holds a glass behind the
/// scale, and that neither carries the object nor is carried by it: it comes out of that holder where the object hides
/// it. A doll keeps her seat, and what a thing carries about, as a basket, stays in it.
bool IsHeldApart(const ObjectInit& thing, const std::vector<const ObjectInit*>& beside) {
  const auto* snapper = thing.GetProperty<ICustomSnapper>();
  const ObjectInit* holder = Carrying::CarrierOf(thing);
  return snapper && snapper->IsSnapped() && holder && holder->HasProperty<ICustomSnapperHolder>() &&
         !Carrying::OwnDraggable(*holder) && !ContainsItem(beside, holder) && !thing.HasProperty<ICharacter>() &&
         !thing.maybeSpecialLocationRx().value();
}

/// The lowest of the pile that carries it, where that lies loose on a surface and a finger carries it about, as the
/// basket round a toy, and neither carries nor is carried by what is `beside`; or null.
ObjectInit* LoosePileOf(const ObjectInit& thing, const std::vector<const ObjectInit*>& beside) {
  const std::vector<const ObjectInit*> pile = PileUnder(thing);
  if (pile.empty() ||
      std::ranges::any_of(pile, [&beside](const ObjectInit* each) { return ContainsItem(beside, each); }))
    return nullptr;
  auto& bottom = const_cast<ObjectInit&>(*pile.back());
  return bottom.IsSnappedToSurface() && LiesFree(bottom) ? &bottom : nullptr;
}

}  // namespace

std::vector<ObjectInit*> HiddenInTurn(ObjectInit& object, std::span<const Handle<ObjectInit>> falling) {
  const std::vector<ObjectInit*> load = object.GetThisAndAllSnappedObjects();
  const std::vector<const ObjectInit*> beside = WithCarriers(object, load);
  std::vector<Shape> own;
  Option<Bounds> whole;
  for (const ObjectInit* carried : load) {
    for (const Collider* collider : carried->entity().GetComponentsInChildren<Collider>()) {
      if (!HidesBy(*collider)) continue;
      own.emplace_back(*collider, collider->bounds());
      if (whole) {
        whole->Encapsulate(collider->bounds());
      } else {
        whole = collider->bounds();
      }
    }
  }
  if (!whole) return {};
  const auto counts = [&beside](const ObjectInit& owner, const ObjectInit& wearer) {
    return !ContainsItem(beside, &owner) && !ContainsItem(beside, &wearer) && !IsCarriedOff(wearer);
  };
  // The pile that it stands on is not hidden by it, but hides the other with it: what that leaves of the other is all
  // that the object may hide more of.
  const std::vector<const ObjectInit*> pile = PileUnder(object);
  const auto coverOf = [&counts, &pile](const ObjectInit& owner) -> const ObjectInit* {
    const ObjectInit& wearer = WearerOf(owner);
    const bool isPile = ContainsItem(pile, &owner) && ContainsItem(pile, &wearer) && !IsCarriedOff(wearer);
    return (isPile || counts(owner, wearer)) && DrawsItself(owner) ? &wearer : nullptr;
  };
  // What still falls is hidden, and hides, where it will rest too.
  std::vector<const ObjectInit*> fallingThings;
  std::vector<PartOnItsWay> fallingParts;
  GatherFalling(
      falling, object.commonArgs().sortingEventHandler.onTheirWay,
      [&beside](ObjectInit* other) { return ContainsItem(beside, other); }, fallingThings, fallingParts);
  std::vector<Collider*> near;
  std::vector<Collider*> overOther;
  std::vector<Shape> shapes;
  std::vector<PartInView> parts;
  std::vector<std::size_t> ownNear;
  GridShapes& grid = GridShapes::Shared();
  std::vector<ObjectInit*> hidden;
  // A machine whose tool a finger has out counts, as it stands once the tool is back, though the finger holds it.
  const auto judge = [&](const ObjectInit& owner, Vector2 rest, bool isLifted) {
    auto& other = const_cast<ObjectInit&>(WearerOf(owner));
    const bool isCounted =
        isLifted ? !ContainsItem(beside, &owner) && !ContainsItem(beside, &other) : counts(owner, other);
    // What a thing that a finger carries about holds, as a basket its toys, stays in it: the whole pile comes down
    // again, from what a finger takes it by, where all that it carries shows.
    ObjectInit* goes = other.IsSnappedToSurface() ? (LiesFree(other) ? &other : nullptr)
                                                  : (IsHeldApart(other, beside) ? &other : LoosePileOf(other, beside));
    if (!goes || ContainsItem(hidden, goes) || !isCounted) return;
    if (!other.HasProperty<IDraggable>() || !GripOf(other) || !DrawsItself(other)) return;
    float left = 1;
    parts.clear();
    LookAtParts(other, coverOf, overOther, shapes, grid, parts, rest, std::span<const PartOnItsWay>(fallingParts));
    // Each part has been looked at already.
    const auto lookedAt = [](PartInView&) {};
    if (!LeavesInSightOf(std::span<PartInView>(parts), *whole, std::span<const Shape>(own), Vector2(0), ownNear, grid,
                         left, lookedAt)) {
      hidden.push_back(goes);
    }
  };
  Physics::OverlapBox(Vector2(whole->min()), Vector2(whole->max()), ~MaskOf(kSurfaceLayer), near);
  for (const Collider* collider : near) {
    const ObjectInit* owner = ObjectOf(*collider);
    if (!owner) continue;
    const float z = collider->transform().position().z;
    if (z > object.position().z) {
      judge(*owner, Vector2(0), false);
      continue;
    }
    // A machine whose tool a finger has out is drawn in front of all for a while, but stands where it stood, and its
    // tool goes back to its place: it is judged there, as a landing judges it.
    const ObjectInit& wearer = WearerOf(*owner);
    const Option<Lift> lift = LiftOf(wearer);
    if (!lift || z + lift->z <= object.position().z) continue;
    const Collider* grip = GripOf(wearer);
    judge(*owner, grip && grip->entity().IsWithin(*lift->tool) ? lift->toolShift : Vector2(0), true);
  }
  for (const PartOnItsWay& each : fallingParts) {
    if (each.collider->transform().position().z > object.position().z && ComesOver(*each.collider, each.rest, *whole)) {
      judge(*each.object, each.rest, false);
    }
  }
  return hidden;
}

namespace {

/// Runs the work with nothing culled within a reach of the object's width on either side of it.
void WithAllDrawnBeside(ObjectInit& object, const std::function<void()>& work) {
  const float reach = object.sortingData().size.x + 1;
  const float x = object.position().x;
  object.commonArgs().cullingManager.WithNothingCulledBetween(x - reach, x + reach, work);
}

}  // namespace

void BringOutFromBehind(ObjectInit& object) {
  // What it covers while it is shut for now, as the curtain over the stage, shows again once it opens; and what a
  // finger or the tray has, or what is still on its way down, hides nothing where it rests.
  const auto* draggable = object.GetProperty<IDraggable>();
  if (IsShutForNow(object) || !object.entity().activeInHierarchy() || object.maybeSpecialLocationRx().value() ||
      (draggable && (draggable->IsDragged() || draggable->isFalling()))) {
    return;
  }
  std::vector<Handle<ObjectInit>> hidden;
  WithAllDrawnBeside(object, [&] {
    for (ObjectInit* each : HiddenInTurn(object, object.commonArgs().sortingEventHandler.lettingFall)) {
      hidden.emplace_back(*each);
    }
  });
  for (const Handle<ObjectInit>& each : hidden) {
    if (each) Log::Guard([&each] { RestInSight(*each); });
  }
}

namespace {

/// What it takes to judge how much shows of what a finger takes a thing by, where it stands now: what carries it and
/// what it carries do not hide it, nor does what a finger holds, and what still falls hides it where it will rest.
struct GripInSight {
  /// With `by`, only what that names hides it.
  GripInSight(ObjectInit& object, std::span<const Handle<ObjectInit>> falling,
              Option<std::span<ObjectInit* const>> by = None)
      : grip(GripOf(object)), beside(WithCarriers(object, object.GetThisAndAllSnappedObjects())), by(by) {
    GatherFalling(
        falling, object.commonArgs().sortingEventHandler.onTheirWay,
        [this](ObjectInit* other) { return ContainsItem(beside, other); }, fallingThings, fallingParts);
  }

  /// The thing, or the doll who wears or holds it, that hides what is drawn behind `owner`'s collider; or null.
  const ObjectInit* CoverOf(const ObjectInit& owner) const {
    const ObjectInit& wearer = WearerOf(owner);
    const auto isNamed = [&](const ObjectInit* each) { return each == &owner || each == &wearer; };
    const bool counts = !ContainsItem(beside, &owner) && !ContainsItem(beside, &wearer) && !IsCarriedOff(wearer) &&
                        (!by || std::ranges::any_of(*by, isNamed));
    return counts && DrawsItself(owner) ? &wearer : nullptr;
  }

  /// Whether all that is drawn over its grip leaves less than a third of that in sight, or with `isWhole`, none of it.
  bool IsHidden(const ObjectInit& object, bool isWhole = false) const {
    if (!grip || !grip->isActiveAndEnabled()) return false;
    std::vector<Collider*> near;
    std::vector<Shape> shapes;
    std::vector<PartInView> parts;
    LookAtParts(
        object, [this](const ObjectInit& owner) { return CoverOf(owner); }, near, shapes, GridShapes::Shared(), parts,
        Vector2(0), std::span<const PartOnItsWay>(fallingParts));
    if (parts.empty() || parts.front().part != grip) return false;
    const auto& looks = parts.front().looks;
    const auto shown = std::ranges::count(looks, static_cast<std::uint8_t>(Look::Shown));
    const auto hidden = std::ranges::count(looks, static_cast<std::uint8_t>(Look::Hidden));
    if (isWhole) return shown == 0 && hidden > 0;
    return static_cast<float>(shown) < kLeastSeenShare * static_cast<float>(shown + hidden);
  }

  const Collider* grip;
  std::vector<const ObjectInit*> beside;
  Option<std::span<ObjectInit* const>> by;
  std::vector<const ObjectInit*> fallingThings;
  std::vector<PartOnItsWay> fallingParts;
};

}  // namespace

bool IsHiddenWhereItStands(ObjectInit& object, std::span<const Handle<ObjectInit>> falling) {
  return GripInSight(object, falling).IsHidden(object);
}

bool IsHiddenWholeBy(ObjectInit& object, std::span<ObjectInit* const> by, std::span<const Handle<ObjectInit>> falling) {
  return GripInSight(object, falling, by).IsHidden(object, true);
}

std::vector<ObjectInit*> HidingInFront(ObjectInit& object, std::span<const Handle<ObjectInit>> falling) {
  const GripInSight sight(object, falling);
  if (!sight.IsHidden(object)) return {};
  const Collider* grip = sight.grip;
  const std::vector<const ObjectInit*>& beside = sight.beside;
  const auto coverOf = [&sight](const ObjectInit& owner) { return sight.CoverOf(owner); };
  const std::vector<PartOnItsWay>& fallingParts = sight.fallingParts;
  std::vector<Collider*> near;
  // What lies loose over it: all that is drawn over its grip, found again as `LookAtParts` found it.
  const Bounds bounds = grip->bounds();
  const float z = grip->transform().position().z;
  std::vector<ObjectInit*> inFront;
  const auto add = [&](const Collider& collider, const ObjectInit* owner) {
    if (collider.transform().position().z >= z || !HidesBy(collider)) return;
    const ObjectInit* cover = owner ? coverOf(*owner) : nullptr;
    if (!cover || cover == &object) return;
    // A machine whose tool a finger has out hides from where it stands; it is looked at again once the tool is back.
    if (const Option<Lift> lift = LiftOf(*cover); lift && collider.transform().position().z + lift->z >= z) return;
    // A pile goes whole, by the lowest of it that a finger takes it by, as the food piled on the kitchen's scale; and
    // what another holder holds there comes out of it, as what it hides in turn would.
    const std::vector<const ObjectInit*> pile = PileUnder(*cover);
    if (std::ranges::any_of(pile, [&beside](const ObjectInit* each) { return ContainsItem(beside, each); })) return;
    auto& other = const_cast<ObjectInit&>(pile.empty() ? *cover : *pile.back());
    if (ContainsItem(inFront, &other) || !other.HasProperty<IDraggable>() ||
        !(other.IsSnappedToSurface() ? LiesFree(other) : IsHeldApart(other, beside))) {
      return;
    }
    inFront.push_back(&other);
  };
  Physics::OverlapBox(Vector2(bounds.min()), Vector2(bounds.max()), ~MaskOf(kSurfaceLayer), near);
  for (const Collider* collider : near) add(*collider, ObjectOf(*collider));
  for (const PartOnItsWay& each : fallingParts) {
    if (ComesOver(*each.collider, each.rest, bounds)) add(*each.collider, each.object);
  }
  return inFront;
}

std::vector<ObjectInit*> HiddenOrHiding(ObjectInit& object, std::span<const Handle<ObjectInit>> falling) {
  std::vector<ObjectInit*> around = HiddenInTurn(object, falling);
  for (ObjectInit* each : HidingInFront(object, falling)) {
    if (!ContainsItem(around, each)) around.push_back(each);
  }
  return around;
}

void LetLooseComeDownClearOf(const ObjectInit& object, std::span<ObjectInit* const> around, const ObjectInit* stays,
                             bool isImmediately) {
  if (around.empty()) return;
  SortingEventHandler& handler = object.commonArgs().sortingEventHandler;
  const KeptInSight place = PlaceOf(object, nullptr, nullptr);
  for (ObjectInit* each : around) {
    if (each == stays || !each->IsSnappedToSurface() || IsToolOut(*each)) continue;
    each->TrySurfaceUnsnap();
    Carrying::LetFallClearOf(*each, place, handler, isImmediately);
  }
}

void KeepInSightOnceShown(ObjectInit& object) {
  WithAllDrawnBeside(object, [&object] {
    LetLooseComeDownClearOf(object, HidingInFront(object, object.commonArgs().sortingEventHandler.lettingFall));
  });
}

namespace {

/// From the left to the right of what a finger takes it by.
Option<Vector2> GripSpanOf(const ObjectInit& object) {
  const Collider* grip = GripOf(object);
  if (!grip) return None;
  const Bounds bounds = grip->bounds();
  return Vector2(bounds.min().x, bounds.max().x);
}

/// Whether of two grips, `step` from where the first is, no more than half of the narrower comes behind the other.
bool AreClearAlong(Vector2 own, Vector2 other, float step) {
  constexpr float kMostBehind = 0.5f;
  const float behind = std::min(own.y + step, other.y) - std::max(own.x + step, other.x);
  return behind <= kMostBehind * std::min(own.y - own.x, other.y - other.x);
}

}  // namespace

bool SitsClearOf(const ObjectInit& object, const ObjectInit& other) {
  const Option<Vector2> own = GripSpanOf(object);
  const Option<Vector2> span = GripSpanOf(other);
  return !own || !span || AreClearAlong(*own, *span, 0);
}

float StepAlongClearOf(const ObjectInit& newcomer, std::span<const ObjectInit* const> others, float low, float high) {
  const std::array<const ObjectInit*, 1> alone{&newcomer};
  return StepAlongClearOf(alone, others, low, high);
}

float StepAlongClearOf(std::span<const ObjectInit* const> moving, std::span<const ObjectInit* const> others, float low,
                       float high) {
  constexpr float kStep = 0.05f;
  const Option<Vector2> own = moving.empty() ? None : GripSpanOf(*moving.front());
  if (!own) return 0;
  std::vector<Vector2> movingSpans;
  for (const ObjectInit* each : moving) {
    if (const Option<Vector2> span = GripSpanOf(*each)) movingSpans.push_back(*span);
  }
  std::vector<Vector2> spans;
  for (const ObjectInit* other : others) {
    if (const Option<Vector2> span = GripSpanOf(*other)) spans.push_back(*span);
  }
  const auto isClear = [&](float step) {
    return std::ranges::all_of(movingSpans, [&](Vector2 mover) {
      return std::ranges::all_of(spans, [&](Vector2 span) { return AreClearAlong(mover, span, step); });
    });
  };
  if (isClear(0)) return 0;
  const int steps = static_cast<int>(std::ceil((high - low) / kStep));
  for (int i = 1; i <= steps; ++i) {
    for (const float step : {-kStep * static_cast<float>(i), kStep * static_cast<float>(i)}) {
      if (own->x + step >= low && own->y + step <= high && isClear(step)) return step;
    }
  }
  return 0;
}

bool SitsClearOf(std::span<const ObjectInit* const> moving, std::span<const ObjectInit* const> others) {
  return std::ranges::all_of(moving, [others](const ObjectInit* each) {
    return std::ranges::all_of(others, [each](const ObjectInit* other) { return SitsClearOf(*each, *other); });
  });
}

KeptInSight PlaceOf(const ObjectInit& object, const ObjectInit* holder, const TriggerForwarder* holderTrigger,
                    Vector2 shift) {
  // All that it draws of itself there, in the pose that the holder gives, which the newcomer takes too, where a finger
  // takes it or what lies on it, which may reach above what it draws, and where the holder takes things in, where the
  // child reaches for it.
  Option<Bounds> area;
  const auto add = [&area, shift](Bounds bounds) {
    bounds.center += Vector3(shift, 0);
    if (area) {
      area->Encapsulate(bounds);
    } else {
      area = bounds;
    }
  };
  const Collider* intake = !holder ? nullptr : holderTrigger ? holderTrigger->cachedCollider() : GripOf(*holder);
  if (intake && intake->isActiveAndEnabled()) area = intake->bounds();
  const Entity& own = object.entity();
  for (const Renderer* renderer : own.GetComponentsInChildren<Renderer>()) {
    if (renderer->isActiveAndEnabled() && IsOwnPicture(own, *renderer)) add(renderer->bounds());
  }
  for (const ObjectInit* carried : const_cast<ObjectInit&>(object).GetThisAndAllSnappedObjects()) {
    // A doll is all in what she draws: her reach for what she takes stands round it, and hides nothing.
    if (carried->HasProperty<ICharacter>()) continue;
    for (const Collider* collider : carried->entity().GetComponentsInChildren<Collider>()) {
      if (HidesBy(*collider) && ObjectOf(*collider) == carried) add(collider->bounds());
    }
  }
  if (!area) add(object.sortingData().ToBounds(object.transform()));
  return {.area = *area, .z = object.position().z};
}

std::vector<Landing> WaysAround(const Landing& landing, const SortingData& sortingData, std::pair<float, float> reach,
                                std::span<const Cover> covers) {
  const float width = sortingData.size.x;
  const auto [toLeft, toRight] = reach;
  std::vector<Landing> ways;
  if (covers.empty()) return ways;
  // Most ways lie at the landing's own height, where the outline is crossed once for all of them.
  const auto* polygon = dynamic_cast<const PolygonCollider*>(landing.collider);
  const std::vector<Span> spans = polygon ? SolidSpansAt(*polygon, landing.position.y) : std::vector<Span>();
  const auto addAt = [&](Vector2 position) {
    Landing way = landing;
    way.position = position;
    const Option<float> x = !polygon                           ? Some(position.x)
                            : position.y == landing.position.y ? KeepInsideSpans(spans, position.x, width)
                                                               : KeepInsideOutline(way, width);
    if (x) {
      way.position.x = *x;
      ways.push_back(way);
    }
  };
  const auto addBeside = [&](const Bounds& seen) {
    addAt({seen.min().x - kSightGap - toRight, landing.position.y});
    addAt({seen.max().x + kSightGap + toLeft, landing.position.y});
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
  // At the front of its surface, in front of all that lies on it, unless all that covers it is what it would hide in
  // turn there, as a doll, or a holder's place.
  const float front = landing.collider->bounds().min().y + kSightGap;
  const bool mayGoInFront = std::ranges::any_of(covers, [](const Cover& cover) { return cover.foot.isSome(); });
  if (mayGoInFront && front < landing.position.y) addAt({landing.position.x, front});
  // On each other part of a surface that a gap divides, as near as that part allows.
  if (polygon) {
    for (const Span& span : spans) {
      Landing way = landing;
      way.position.x = width > span.right - span.left
                           ? span.middle()
                           : Clamp(landing.position.x, span.left + width / 2, span.right - width / 2);
      if (way.position.x != landing.position.x) ways.push_back(way);
    }
  }
  return ways;
}

std::vector<Landing> WaysFurtherBack(const Landing& landing, const SortingData& sortingData,
                                     std::span<const Cover> covers) {
  std::vector<Landing> ways;
  if (covers.empty()) return ways;
  const float ownBottom =
      landing.position.y - sortingData.bottomOffset.y + sortingData.centerOffset.y - sortingData.size.y / 2;
  // Never onto its back edge, where what comes down in front of it next has no room to leave it in sight.
  const auto addAt = [&](float y) {
    if (y <= landing.position.y || !landing.collider->OverlapPoint({landing.position.x, y + kSightGap})) return;
    Landing way = landing;
    way.position.y = y;
    if (const Option<float> x = KeepInsideOutline(way, sortingData.size.x)) {
      way.position.x = *x;
      ways.push_back(way);
    }
  };
  const auto riseOver = [&](const Bounds& seen) { return landing.position.y + seen.max().y + kSightGap - ownBottom; };
  Option<Bounds> all;
  for (const Cover& cover : covers) {
    addAt(cover.back ? *cover.back + kSightGap : riseOver(cover.seen));
    if (all) {
      all->Encapsulate(cover.seen);
    } else {
      all = cover.seen;
    }
  }
  if (covers.size() > 1) addAt(riseOver(*all));
  return ways;
}

std::vector<Landing> WaysBeside(const Landing& landing, const SortingData& sortingData, std::pair<float, float> reach,
                                const Bounds& seen) {
  const auto [toLeft, toRight] = reach;
  std::vector<Landing> ways;
  for (const float x : {seen.min().x - kSightGap - toRight, seen.max().x + kSightGap + toLeft}) {
    Landing way = landing;
    way.position.x = x;
    const Option<float> inside = KeepInsideOutline(way, sortingData.size.x);
    if (!inside) continue;
    way.position.x = *inside;
    ways.push_back(way);
  }
  return ways;
}

}  // namespace Vozira
