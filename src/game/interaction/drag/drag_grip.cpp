/*
 * Keeps the offset between an object's origin and the point where it is held, and places the
 * object so that this point lands on a target. TakeAt sets the offset, Lift slides it over time
 * and LetGo clears it. MoveTo and SwingTo only read it, so a running lift shows when the object is
 * next moved.
 */
#include "game/interaction/drag/drag_grip.h"

#include "engine/tweening/tween.h"
#include "game/interaction/drag/drag_settings.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

/// A finger this near to the grip does not turn a floating object.
constexpr float kSwingDeadZone = 0.01f;
/// Dolls tumble more than things.
constexpr float kDollTorqueFactor = 3;

}  // namespace

void DragGrip::TakeAt(Vector3 worldPoint) {
  // A lift still running from an earlier grip would go on overwriting the new offset.
  _lift.Kill();
  _offset = Vector2(_owner.GetTransform().InverseTransformPoint(worldPoint));
}

void DragGrip::Lift(const OffsetSettings& settings) {
  const SortingData& box = _owner.GetInit().sortingData();
  const Vector2 bottom(box.bottomOffset.x, box.centerOffset.y - box.size.y / 2);
  // With the box's bottom at y 0 and a vertical offset of 0.5, the grip ends at y -0.5, and MoveTo
  // then holds the object's origin 0.5 above the target.
  const Vector2 below = bottom - Vector2(settings.horizontalOffset, settings.verticalOffset);
  _lift = TweenRange(_owner.lifetime(), _offset, below, settings.offsetDuration, [this](Vector2 offset) {
            _offset = offset;
          }).SetEase(settings.offsetCurve);
}

void DragGrip::LetGo() {
  _lift.Kill();
  _offset = {0, 0};
}

void DragGrip::MoveTo(Vector2 target) const {
  Transform& transform = _owner.GetTransform();
  transform.SetPosition({target - _offset, transform.position().z});
}

float DragGrip::SwingTo(Vector2 target, Vector2 finger) const {
  Transform& transform = _owner.GetTransform();
  const float z = transform.position().z;
  // The turn must come before the move: the grip's world direction depends on the new angle, and
  // turning about the box's centre shifts the origin as well.
  const float degrees = SwingTowards(finger);
  transform.SetPosition(Vector3(target, z) - transform.TransformDirection({_offset, 0}));
  // The factor enlarges only the torque that is reported, not the turn just made.
  return _owner.GetInit().HasProperty<ICharacter>() ? degrees * kDollTorqueFactor : degrees;
}

float DragGrip::SwingTowards(Vector2 finger) const {
  Transform& transform = _owner.GetTransform();
  const SortingData& box = _owner.GetInit().sortingData();
  const Vector2 center(transform.position() + transform.TransformDirection(box.centerOffset));
  const Vector2 grip(transform.position() + transform.TransformDirection({_offset, 0}));
  if (Distance(grip, finger) <= kSwingDeadZone) return 0;

  // A finger near the middle has little leverage.
  const float radius = std::max(box.size.x, box.size.y) / 2;
  // Squared below, so a finger at half the radius turns the object by a quarter of the angle: 22.5
  // degrees out of 90. A box without size gets the full turn, which avoids a division by zero.
  const float reach = radius > 0 ? std::min(Distance(center, finger) / radius, 1.f) : 1;
  const float degrees = SignedAngle(Normalized(grip - center), Normalized(finger - center)) * reach * reach;
  transform.RotateAround({center, 0}, {0, 0, 1}, degrees);
  return degrees;
}

}  // namespace Vozira
