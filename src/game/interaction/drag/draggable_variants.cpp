/*
 * Two endings for a drag: one draggable tweens back to a stored local position, the other destroys
 * its object. The first notes the owner's depth at pick-up, and ReturnToDepth uses that note up
 * once.
 */
#include "game/interaction/drag/draggable_variants.h"

#include <utility>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/objects/spawning.h"

namespace Vozira {

void ReturnToPlaceDraggable::Describe(Fields& fields) {
  Draggable::Describe(fields);
  fields.Add("_localPosition", _localPosition);
  fields.Add("_duration", _duration);
}

bool ReturnToPlaceDraggable::TryToPickUp(const Ray& ray, bool isImmediately) {
  _moveBackTween.Kill();
  // Noted before the base class picks it up, and not again while it is dragged, or the drag's own
  // depth would replace the resting one.
  if (!IsDragged() && isInitialized()) _restingZ = GetInit().transform().position().z;
  return Draggable::TryToPickUp(ray, isImmediately);
}

void ReturnToPlaceDraggable::ReturnToDepth() {
  // The exchange empties the note, so a second call changes nothing.
  if (const Option<float> z = std::exchange(_restingZ, None); z && isInitialized()) {
    Transform& owner = GetInit().transform();
    owner.SetPosition({Vector2(owner.position()), *z});
  }
}

Option<Vector2> ReturnToPlaceDraggable::homePosition() const {
  const Transform& moved = GetTransform();
  const Transform* parent = moved.parent();
  return Vector2(parent ? parent->TransformPoint(_localPosition) : _localPosition);
}

void ReturnToPlaceDraggable::Fall(bool) {
  ReturnToDepth();
  // Two tweens would otherwise pull at the same transform.
  _moveBackTween.Kill();
  _moveBackTween = TweenLocalPosition(GetTransform(), _localPosition, _duration).SetLink(lifetime());
}

void DestroyableDraggable::Fall(bool) {
  if (!isInitialized()) return Log::Error("Destroy failed. Trying to destroy object that is not registered");
  Spawning::Destroy(GetInit());
}

}  // namespace Vozira
