/*
 * Implements the basic placement animations: moves to a point, along an arc or on one axis, turns,
 * scalings, and the replay of an existing glide. Each either jumps to its end and returns a stop
 * that does nothing, or starts a tween and returns the means to end it; the glide returns a real
 * stop in both cases. The tweens act through callbacks that read and write the transform as they
 * go, and most are tied to its lifetime. Subclasses describe their base's fields first and then
 * add their own.
 */
#include "game/interaction/placement/simple_animations.h"

#include <array>

#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "engine/tweening/tween_animation.h"

namespace Vozira {
namespace {

/// How far above its end an arc is drawn towards.
constexpr float kArcHeight = 1;

}  // namespace

void TweenedAnimation::Describe(Fields& fields) { fields.Add("_duration", _duration); }

void EasedAnimation::Describe(Fields& fields) {
  TweenedAnimation::Describe(fields);
  fields.Add("_ease", _ease);
}

void MoveAnimation::Describe(Fields& fields) {
  EasedAnimation::Describe(fields);
  fields.Add("_localPosition", _localPosition);
}

AnimationDispose MoveAnimation::Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) {
  const Vector2 target = _localPosition + Vector2(snapOffset);
  if (isImmediately || duration() <= 0) {
    transform.SetLocalPosition({target, transform.localPosition().z + snapOffset.z});
    return NothingToStop;
  }
  // Each step writes x and y and takes z from the transform as it is then, so a change of depth
  // during the move is kept.
  return Play(TweenValue(
      transform.lifetime(), [&transform] { return Vector2(transform.localPosition()); },
      [&transform](Vector2 point) { transform.SetLocalPosition({point, transform.localPosition().z}); }, target,
      duration()));
}

Vector3 MoveAnimation::GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) {
  return snapParentPosition + Vector3(_localPosition, 0) + snapOffset;
}

void MoveCurveAnimation::Describe(Fields& fields) {
  EasedAnimation::Describe(fields);
  fields.Add("_endPoint", _endPoint).Required();
}

AnimationDispose MoveCurveAnimation::Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) {
  const Vector2 start = transform.position();
  const Vector2 end = _endPoint->position();
  const auto moveTo = [&transform, snapOffset](Vector2 point) {
    transform.SetPosition(Vector3(point, transform.position().z) + snapOffset);
  };
  if (isImmediately) {
    moveTo(end);
    return NothingToStop;
  }
  // The control point of a quadratic curve, halfway across and one unit above the end. From (0, 0)
  // to (4, 2) it is (2, 3), and at half time the object is at (2, 2), midway between (1, 1.5) and
  // (3, 2.5).
  const Vector2 control{(start.x + end.x) / 2, end.y + kArcHeight};
  // The end point is read anew at each step while start and control stay fixed, so the arc still
  // lands on an end that moves.
  const auto step = [=, endPoint = _endPoint](float share) {
    moveTo(Tweened(Tweened(start, control, share), Tweened(control, Vector2(endPoint->position()), share), share));
  };
  // The steps use the end point as well as the transform, so the tween is linked to the lifetime
  // of both.
  return Play(TweenRange(transform.lifetime(), 0.f, 1, duration(), step).SetLink(_endPoint->lifetime()));
}

Vector3 MoveCurveAnimation::GetFinalPosition(Vector3, Vector3 snapOffset, Transform&) {
  return _endPoint->position() + snapOffset;
}

void MoveAlongAxis::Describe(Fields& fields) {
  static constexpr std::array kTargetNames{"_localPositionX", "_localPositionY", "_localPositionZ"};
  TweenedAnimation::Describe(fields);
  // The axis, from 0 to 2, picks the name under which the target is stored: axis 1 uses
  // "_localPositionY".
  fields.Add(At(kTargetNames, _axis), _target);
  fields.Add("_ease", _ease);
}

AnimationDispose MoveAlongAxis::Animate(Transform& transform, bool isImmediately, Vector3) {
  const auto get = [&transform, axis = _axis] { return transform.localPosition()[axis]; };
  // Reads the whole position and changes one component, so that runs on different axes can overlap
  // without undoing each other. The axis is copied into the callbacks, which then do not need this
  // object.
  const auto set = [&transform, axis = _axis](float value) {
    Vector3 position = transform.localPosition();
    position[axis] = value;
    transform.SetLocalPosition(position);
  };
  if (isImmediately) {
    set(_target);
    return NothingToStop;
  }
  return Stopper(TweenValue(transform.lifetime(), get, set, _target, duration()).SetEase(_ease));
}

void RotateAnimation::Describe(Fields& fields) {
  EasedAnimation::Describe(fields);
  fields.Add("_rotation", _rotation);
}

AnimationDispose RotateAnimation::Animate(Transform& transform, bool isImmediately, Vector3) {
  if (!isImmediately) return Play(TweenLocalAngle(transform, _rotation, duration()));
  // Keeps the turns about x and y and replaces the one about z.
  transform.SetLocalEulerAngles({Vector2(transform.localEulerAngles()), _rotation});
  return NothingToStop;
}

void ScaleAnimation::Describe(Fields& fields) {
  EasedAnimation::Describe(fields);
  fields.Add("_startScale", _startScale);
  fields.Add("_endScale", _endScale);
}

AnimationDispose ScaleAnimation::Animate(Transform& transform, bool isImmediately, Vector3) {
  // Without a positive duration the start scale is never shown, and the object takes its end scale
  // at once.
  if (!isImmediately && duration() > 0) return Play(TweenPlanarScale(transform, _startScale, _endScale, duration()));
  transform.SetLocalScale(_endScale);
  return NothingToStop;
}

void GlideAnimation::Describe(Fields& fields) { fields.Add("_glideAnimation", _glideAnimation).Required(); }

// Drives the glide it refers to and ignores the transform it is given, so what moves is decided by
// the glide's own setup.
AnimationDispose GlideAnimation::Animate(Transform&, bool isImmediately, Vector3) {
  // Only this run is over at once: a load places what it restores immediately, and the glides after it still glide.
  // An owner such as a teleport keeps no stop of its runs, so a glide that has ended begins anew from where its target
  // now is, as it does once a holder has stopped it.
  if (_glideAnimation->hasEnded()) _glideAnimation->Kill();
  if (isImmediately) {
    _glideAnimation->Finish();
  } else {
    _glideAnimation->Play();
  }
  // The stop holds its own handle and tests it, as the glide may be gone by the time it is called.
  return [glide = _glideAnimation] {
    if (glide) glide->Kill();
  };
}

Vector3 GlideAnimation::GetFinalPosition(Vector3, Vector3, Transform&) { return _glideAnimation->endValue(); }

float GlideAnimation::duration() const { return _glideAnimation->duration(); }

// With no `from`, the tween starts at the scale the transform has when the getter is called. Depth
// scale is left as it is. `from` is moved into the getter because that outlives this call.
TweenHandle TweenPlanarScale(Transform& transform, Option<Vector3> from, Vector2 to, float seconds) {
  return TweenValue(
      transform.lifetime(),
      [&transform, from = std::move(from)] { return Vector2(from ? *from : transform.localScale()); },
      [&transform](Vector2 scale) { transform.SetLocalScale({scale, transform.localScale().z}); }, to, seconds);
}

}  // namespace Vozira
