/*
 * Runs one tween of a transform from fields that content fills in. `tween()` makes it on demand,
 * at rest and replayable, and returns the same one while it is active; after a kill, the next call
 * builds a new one from the current fields. `Begin` fixes the start and end values at the first
 * step.
 */
#include "engine/tweening/tween_animation.h"

#include "core/errors.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"

namespace Engine {
namespace {

/// How one vector of a transform is read and written.
struct Property {
  Vector3 (Transform::*get)() const;
  void (Transform::*set)(Vector3);
};

Property PropertyOf(TweenAnimation::Kind kind) {
  using enum TweenAnimation::Kind;
  switch (kind) {
    case LocalMove: return {&Transform::localPosition, &Transform::SetLocalPosition};
    case Move: return {&Transform::position, &Transform::SetPosition};
    case LocalRotate: return {&Transform::localEulerAngles, &Transform::SetLocalEulerAngles};
    case Scale: return {&Transform::localScale, &Transform::SetLocalScale};
  }
  throw ExhaustiveMatchError(kind);
}

}  // namespace

TweenHandle TweenAnimation::tween() {
  if (_tween.isActive()) return _tween;
  Transform& target = _target ? *_target : transform();
  _tween = TweenHandle::Start(lifetime(), _duration, [this, &target] { return Begin(target); });
  // The step writes to the target by reference, so the tween must end with the target's lifetime
  // as well as with this component's.
  _tween.SetLink(target.lifetime()).SetDelay(_delay).SetLoops(_loops, _loopType).SetReplayable();
  // The curve must come second, since setting an ease clears it. `Rewind` then undoes the play
  // that `Start` has begun.
  _tween.SetEase(_ease).SetEase(_curve).Rewind();
  return _tween;
}

TweenStep TweenAnimation::Begin(Transform& target) const {
  const Property property = PropertyOf(_kind);
  Vector3 from = (target.*property.get)();
  // An angle written as -20 reads back as 340.
  if (_kind == Kind::LocalRotate) from = {DeltaAngle(0, from.x), DeltaAngle(0, from.y), DeltaAngle(0, from.z)};
  // The end angle is not unwound, so a turn from 0 to 360 degrees runs through the whole circle.
  const Vector3 to = _isRelative ? from + _endValue : _endValue;
  return [&target, property, from, to](float share) { (target.*property.set)(Tweened(from, to, share)); };
}

void TweenAnimation::Describe(Fields& fields) {
  fields.Add("target", _target);
  fields.Add("kind", _kind);
  fields.Add("endValue", _endValue).Required();
  fields.Add("relative", _isRelative);
  fields.Add("duration", _duration);
  fields.Add("delay", _delay);
  fields.Add("ease", _ease);
  fields.Add("curve", _curve);
  fields.Add("loops", _loops);
  fields.Add("loopType", _loopType);
  fields.Add("playOnStart", _playsOnStart);
}

void TweenAnimation::OnStart() {
  if (_playsOnStart) Play();
}

}  // namespace Engine
