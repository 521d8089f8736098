#pragma once

#include "engine/tweening/tween.h"

namespace Vozira {

/// Moves a part of an object to where `goal` is now. The way is kept in its parent's space, because a sort may change
/// the object's depth meanwhile.
inline TweenHandle TweenToPlaceOf(Transform& part, const Transform& goal, float seconds) {
  const Transform* parent = part.parent();
  return TweenLocalPosition(part, parent ? parent->InverseTransformPoint(goal.position()) : goal.position(), seconds);
}

}  // namespace Vozira
