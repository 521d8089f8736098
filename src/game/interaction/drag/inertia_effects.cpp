/*
 * Turns the distance of a slide into rolling. InertiaEffectReceiver works out a fraction of a
 * revolution and a direction, and its effect either rotates transforms or moves an animation's
 * normalized time on and shows that pose.
 */
#include "game/interaction/drag/inertia_effects.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/content/fields.h"

namespace Vozira {

void InertiaEffectRotateTransforms::Describe(Fields& fields) {
  fields.Add("_transformsToRotate", _transformsToRotate).NonEmpty();
}

void InertiaEffectRotateTransforms::ApplyEffect(float revolutions, int direction) {
  // A quarter revolution forwards gives 90, which is applied as -90 about z.
  const float clockwise = 360 * revolutions * static_cast<float>(direction);
  for (const Handle<Transform>& wheel : _transformsToRotate) wheel->Rotate({0, 0, -clockwise});
}

void InertiaEffectWinding::Describe(Fields& fields) {
  fields.Add("_normalizedAnimationTime", _normalizedAnimationTime);
}

void InertiaEffectWinding::ApplyEffect(float revolutions, int direction) {
  // The time wraps round to stay within one cycle: 0.9 and 0.2 forwards give 0.1.
  _normalizedAnimationTime = Repeat(_normalizedAnimationTime + revolutions * static_cast<float>(direction), 1);
  Show(_normalizedAnimationTime);
}

void InertiaEffectAnimator::Describe(Fields& fields) {
  InertiaEffectWinding::Describe(fields);
  fields.Add("_animator", _animator).Required();
}

void InertiaEffectAnimator::Show(float normalizedTime) const { _animator->FreezeAt(normalizedTime); }

void InertiaEffectAnimation::Describe(Fields& fields) {
  InertiaEffectWinding::Describe(fields);
  fields.Add("_animation", _animation).Required();
}

void InertiaEffectAnimation::Show(float normalizedTime) const {
  _animation->Stop();
  _animation->SetNormalizedTime(normalizedTime);
}

void InertiaEffectReceiver::Describe(Fields& fields) {
  fields.Add("_inertiaEffectReceiver", _inertiaEffectReceiver);
  fields.Add("_radiusOfObjectToRotate", _radiusOfObjectToRotate).Positive();
}

void InertiaEffectReceiver::ApplyEffect(Vector2 deltaPosition, int direction, bool isFlipped, bool invert) const {
  if (!_inertiaEffectReceiver) return;
  // Whole turns are dropped, as they look the same. With a radius of 0.5 the circumference is
  // about 3.14, so a slide of 3.93 is 1.25 revolutions and passes on 0.25.
  const float revolutions = std::fmod(Magnitude(deltaPosition) / (2 * kPi * _radiusOfObjectToRotate), 1.f);
  // Flipped and inverted together cancel out; just one of them reverses the direction.
  _inertiaEffectReceiver->ApplyEffect(revolutions, isFlipped == invert ? direction : -direction);
}

}  // namespace Vozira
