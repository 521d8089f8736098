/*
 * Places an object in a ring around a middle point and then moves it along an inward spiral, frame
 * by frame. The start is worked out from where the object is now, either on the nearest of some
 * given radii or clamped between two circles, and is then kept as angle and radius in a run. The
 * coroutine and the returned stop share that run: either the drift or the stop sets its flag, and
 * the loop ends when it next looks at it.
 */
#include "game/interaction/placement/move_spiral_animation.h"

#include <numbers>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_time.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kShortestDirection = 1e-5f;
/// An object's top points along its y, a quarter turn from where angles start.
constexpr float kFacingDegrees = -90;
/// Below this scale along an axis, what carries the object shows nothing of it.
constexpr float kShrunkAwayScale = 1e-4f;

float AngleOf(Vector2 offset) { return std::atan2(offset.y, offset.x); }

Vector2 DirectionAt(float radians) { return {std::cos(radians), std::sin(radians)}; }

/// A hologram that is switched off shrinks to nothing: what it carries waits where it was until it is shown again.
bool IsOutOfSight(const Transform& transform) {
  if (!transform.entity().activeInHierarchy()) return true;
  const Transform* carrier = transform.parent();
  const Vector3 scale = carrier ? carrier->worldScale() : Vector3(1);
  return std::abs(scale.x) < kShrunkAwayScale || std::abs(scale.y) < kShrunkAwayScale;
}

// Offsets too short to have a usable direction give the zero vector, which avoids dividing by
// almost nothing.
Vector2 DirectionOf(Vector2 offset) {
  const float length = glm::length(offset);
  return length > kShortestDirection ? offset / length : Vector2(0);
}

}  // namespace

/// One object on its way to the middle.
struct MoveSpiralAnimation::Run {
  Transform& transform;
  // A copy, so that a run keeps its own settings and need not reach back into the animation that
  // started it.
  MoveSpiralAnimation settings;
  float innerRadius;
  float outerRadius;
  float centerHeight;  ///< Of the object's centre above its origin.
  float angle;         ///< Radians.
  float radius;
  bool isOver = false;

  void Step();
};

void MoveSpiralAnimation::Run::Step() {
  const Vector2 middle = settings._localPosition;
  // Right of the middle the angle is 0 and the object is turned by -90 degrees; straight above it
  // is 90 and the turn is 0. Either way the top points outwards.
  transform.SetLocalAngle(glm::degrees(AngleOf(Vector2(transform.localPosition()) - middle)) + kFacingDegrees);
  transform.SetLocalPosition({middle + radius * DirectionAt(angle), transform.localPosition().z});

  const float centerRadius = radius + centerHeight;
  // Squared radii make the share grow with area. With circles of 1 and 3 and a centre at 2 it is
  // (4 - 1) / (9 - 1) = 0.375, so the default speed is 0.05 + 0.625 * 0.05 = 0.08125 turns a
  // second.
  const float outwardness =
      InverseLerp(innerRadius * innerRadius, outerRadius * outerRadius, centerRadius * centerRadius);
  angle -= kFullTurn * settings._speedRange.Lerp(1 - outwardness) * Time::deltaTime();
  radius -= settings._inwardSpeedRange.Lerp(1 - outwardness) * Time::deltaTime();
  if (radius < 0) isOver = true;
}

void MoveSpiralAnimation::Describe(Fields& fields) {
  fields.Add("_speedRange", _speedRange);
  fields.Add("_inwardSpeedRange", _inwardSpeedRange);
  fields.Add("_localPosition", _localPosition);
  fields.Add("_fitInCircleCollider", _fitInCircleCollider).Required();
  fields.Add("_fitOutsideCircleCollider", _fitOutsideCircleCollider).Required();
  fields.Add("_maybeSnapToLayers", _maybeSnapToLayers);
}

AnimationDispose MoveSpiralAnimation::Animate(Transform& transform, bool, Vector3) {
  const auto* holder = transform.entity().GetComponent<InteractableObjectHolder>();
  const SortingData box = holder ? holder->interactableObject().sortingData() : SortingData();
  const Vector2 origin = Vector2(transform.localPosition()) - _localPosition;
  const bool hasLayers = _maybeSnapToLayers && !_maybeSnapToLayers->empty();
  const Vector2 start = hasLayers ? OnClosestLayer(origin, box) : InsideRing(origin, box);
  transform.SetLocalPosition({_localPosition + start, transform.localPosition().z});

  const auto run =
      std::make_shared<Run>(transform, *this, _fitOutsideCircleCollider->radius(), _fitInCircleCollider->radius(),
                            box.centerOffset.y, AngleOf(start), glm::length(start));
  Spawn(transform.lifetime(), Circle(run));
  return [run] { run->isOver = true; };
}

Task<> MoveSpiralAnimation::Circle(std::shared_ptr<Run> run) {
  while (!run->isOver) {
    // Angle and radius stand still in a skipped frame, so the spiral later goes on from the same
    // point.
    if (!IsOutOfSight(run->transform)) run->Step();
    co_await WaitForNextFrame();
  }
}

Vector2 MoveSpiralAnimation::OnClosestLayer(Vector2 origin, const SortingData& box) const {
  const float distance = glm::length(origin + Vector2(box.centerOffset));
  // The list must not be empty, which the caller has checked. Of two layers equally near, the
  // first is taken.
  const float layer = std::ranges::min(*_maybeSnapToLayers, {}, [=](float each) { return std::abs(each - distance); });
  // The object's centre is to lie on the layer, but its origin is what gets placed. With the top
  // outwards, a centre 0.5 above the origin and a layer of 2 put the origin at 1.5.
  return layer * DirectionOf(origin) - box.centerOffset.y * DirectionAt(AngleOf(origin));
}

Vector2 MoveSpiralAnimation::InsideRing(Vector2 origin, const SortingData& box) const {
  const Vector2 foot = origin + box.bottomOffset;
  // It is the foot of the object that is held in the ring: between radii 1 and 3, a foot at 4 is
  // brought in to 3. The offset is then taken off again to get back to the origin.
  const float distance = Clamp(glm::length(foot), _fitOutsideCircleCollider->radius(), _fitInCircleCollider->radius());
  return distance * DirectionOf(foot) - box.bottomOffset;
}

Vector3 MoveSpiralAnimation::GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) {
  return snapParentPosition + snapOffset;
}

}  // namespace Vozira
