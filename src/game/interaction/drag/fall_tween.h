#pragma once

#include "engine/tweening/tween_handle.h"
#include "game/interaction/drag/inertia_effects.h"
#include "game/objects/capabilities/draggable.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

class DragInertia;
class DragScale;
class FallDownSettings;

/// The way from where an object was let go to where it rests: a drop and, side by side with it, a slide that a throw
/// carries on beyond the landing point. The object is on its surface before either begins, and the way goes with what
/// carries that surface: a thing tossed up in a lift that sets off lands on the lift's floor.
class FallTween {
 public:
  FallTween(IDraggable& owner, const DragScale& scale, DragInertia& inertia)
      : _owner(owner), _scale(scale), _inertia(inertia) {}
  FallTween(const FallTween&) = delete;
  FallTween& operator=(const FallTween&) = delete;

  void Describe(Fields& fields);
  void SetLandingSound(LazySound sound) { _landingSound = std::move(sound); }

  /// `landing` is a world position for the object's transform. The slide carries on the object's own throw, or one
  /// sideways of `inertiaX`, in world units a frame.
  void Start(Vector2 landing, const FallDownSettings& settings, Option<float> inertiaX = None);
  /// Leaves the object where it is, without a sound.
  void Kill() const;
  /// Lands at once.
  void Complete() const;
  bool isFalling() const { return _slide.isActive() || _drop.isActive(); }

 private:
  void StartSlide(Vector2 from, const FallDownSettings& settings, Option<float> inertiaX);
  void SlideTo(float x);
  bool IsSupportedAt(float x) const;
  bool HasReachedLanding(float x) const { return (x - _landing.x) * static_cast<float>(_slideDirection) >= 0; }
  /// How far the landing point has moved with what carries the object since the fall began, as that moves, turns or
  /// swells. The way is worked out as if it had not.
  Vector2 Drift() const;
  void RollTo(float x) const;

  void StartDrop(Vector2 from, const FallDownSettings& settings);
  void DropTo(float y);
  void Land(float fallDistance);
  /// Once both are over: where a throw has carried it on beyond its landing point, it comes to rest there as a drop
  /// does, in sight and hiding nothing, since its landing looked only at the landing point.
  void RestWhereItSlid() const;

  IDraggable& _owner;
  const DragScale& _scale;
  DragInertia& _inertia;
  Option<InertiaEffectReceiver> _maybeInertiaEffectReceiver;
  LazySound _landingSound;

  TweenHandle _slide;
  TweenHandle _drop;
  Handle<Transform> _carrier;          ///< The parent at the start, if any.
  Vector3 _landingOnCarrier{0, 0, 0};  ///< The landing point in the carrier's own space.
  Vector2 _landing{0, 0};
  int _slideDirection = 1;
  float _lastY = 0;
  bool _wasSinking = false;
  bool _owesSound = false;
  mutable bool _isCompleting = false;
};

}  // namespace Vozira
