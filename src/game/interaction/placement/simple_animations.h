// The placement animations that change one thing about an object.
#pragma once

#include "engine/tweening/tween_handle.h"
#include "game/interaction/placement_animation.h"

namespace Engine {
class TweenAnimation;
}

namespace Vozira {

/// What a run gives that was over at once.
inline void NothingToStop() {}

/// What a run gives that is this tween.
inline AnimationDispose Stopper(TweenHandle tween) {
  return [tween = std::move(tween)] { tween.Kill(); };
}

/// Leaves the object as it is.
class EmptyAnimation final : public IAnimation {
 public:
  AnimationDispose Animate(Transform&, bool, Vector3) override { return NothingToStop; }
  Vector3 GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) override {
    return snapParentPosition + snapOffset;
  }
  float duration() const override { return 0; }
};

/// Base of an animation that is one tween. Unless it says otherwise, it ends at its parent's position.
class TweenedAnimation : public IAnimation {
 public:
  static constexpr float kDefaultSeconds = 0.2f;

  explicit TweenedAnimation(float duration = kDefaultSeconds) : _duration(duration) {}

  void Describe(Fields& fields) override;
  Vector3 GetFinalPosition(Vector3 snapParentPosition, Vector3, Transform&) override { return snapParentPosition; }
  float duration() const final { return _duration; }

 private:
  float _duration;
};

/// The same, with one of the named eases.
class EasedAnimation : public TweenedAnimation {
 public:
  using TweenedAnimation::TweenedAnimation;

  void Describe(Fields& fields) override;
  Ease ease() const { return _ease; }

 protected:
  AnimationDispose Play(const TweenHandle& tween) const { return Stopper(tween.SetEase(_ease)); }

 private:
  Ease _ease = Ease::Linear;
};

/// Glides to a point of its parent. Its z is left to the draw order.
class MoveAnimation final : public EasedAnimation {
 public:
  using EasedAnimation::EasedAnimation;

  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) override;
  Vector3 GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) override;

 private:
  Vector2 _localPosition{0, 0};
};

/// Hops along an arc to a marker, which may be moving.
class MoveCurveAnimation final : public EasedAnimation {
 public:
  using EasedAnimation::EasedAnimation;

  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) override;
  Vector3 GetFinalPosition(Vector3, Vector3 snapOffset, Transform&) override;

  Transform& endPoint() const { return *_endPoint; }

 private:
  Handle<Transform> _endPoint;
};

/// Base of the moves along one local axis. They ignore the snap offset.
class MoveAlongAxis : public TweenedAnimation {
 public:
  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3) override;
  bool KeepsWhereAlong() const override { return _axis == 1; }
  Vector2 KeptAxes() const override { return {_axis == 0 ? 0 : 1, _axis == 1 ? 0 : 1}; }

 protected:
  explicit MoveAlongAxis(int axis) : _axis(axis) {}

 private:
  int _axis;
  float _target = 0;
  AnimationCurve _ease = AnimationCurve::Of(Ease::Linear);
};

/// Moves sideways to "_localPositionX".
struct MoveOnlyX final : MoveAlongAxis {
  MoveOnlyX() : MoveAlongAxis(0) {}
};

/// Moves up or down to "_localPositionY".
struct MoveOnlyY final : MoveAlongAxis {
  MoveOnlyY() : MoveAlongAxis(1) {}
};

/// Moves in the draw order to "_localPositionZ".
struct MoveOnlyZ final : MoveAlongAxis {
  MoveOnlyZ() : MoveAlongAxis(2) {}
};

/// Turns the short way to a local angle.
class RotateAnimation final : public EasedAnimation {
 public:
  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3) override;

 private:
  float _rotation = 0;  ///< Degrees.
};

/// Grows or shrinks to a local scale.
class ScaleAnimation final : public EasedAnimation {
 public:
  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3) override;

 private:
  Option<Vector3> _startScale;
  Vector3 _endScale{0, 0, 0};
};

/// Plays a tween that stands in the scene, and leaves the placed object to it.
class GlideAnimation final : public IAnimation {
 public:
  void Describe(Fields& fields) override;
  /// An immediate run puts the tween at its end at once.
  AnimationDispose Animate(Transform&, bool isImmediately, Vector3) override;
  Vector3 GetFinalPosition(Vector3, Vector3, Transform&) override;
  float duration() const override;

 private:
  Handle<TweenAnimation> _glideAnimation;
};

/// Takes the local scale's x and y to `to`, from `from` or else from what they are.
TweenHandle TweenPlanarScale(Transform& transform, Option<Vector3> from, Vector2 to, float seconds);

}  // namespace Vozira
