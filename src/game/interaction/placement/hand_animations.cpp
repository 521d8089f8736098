/*
 * Plays a snap into a hand by passing the call to an inner animation with a zero snap offset; one
 * class ignores which hand it is, the other chooses by it.
 */
#include "game/interaction/placement/hand_animations.h"

#include "engine/content/fields.h"

namespace Vozira {

void HandSnappingAnimation::Describe(Fields& fields) { fields.Add("_animation", _animation).Required(); }

AnimationDispose HandSnappingAnimation::Animate(Transform& transform, bool, bool isImmediately) {
  return _animation->Animate(transform, isImmediately, {0, 0, 0});
}

void TwoHandAnimation::Describe(Fields& fields) {
  fields.Add("_leftHand", _leftHand).Required();
  fields.Add("_rightHand", _rightHand).Required();
}

AnimationDispose TwoHandAnimation::Animate(Transform& transform, bool isLeftHand, bool isImmediately) {
  return (isLeftHand ? _leftHand : _rightHand)->Animate(transform, isImmediately, {0, 0, 0});
}

}  // namespace Vozira
