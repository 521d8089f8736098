#pragma once

#include "core/priority_overrides.h"
#include "engine/tweening/tween_handle.h"
#include "game/objects/capabilities/draggable.h"

namespace Vozira {

/// The size of a draggable object and the way it faces, which both live in its local scale.
class DragScale {
 public:
  explicit DragScale(IDraggable& owner) : _owner(owner) {}
  DragScale(const DragScale&) = delete;
  DragScale& operator=(const DragScale&) = delete;

  void Describe(Fields& fields);
  /// The scale that the object has now is its own from here on. Every change of size takes `tweenSeconds`.
  void Initialize(float tweenSeconds);

  void SetTarget(Option<float> scale, ScaleTweenPriority priority) { _targets.AddOrRemove(priority, scale); }
  /// Goes at once to the size that the targets give it now, whatever else has changed its scale since.
  void Settle();
  /// The local scale that the targets give it, while it still grows or shrinks to that; none once it has.
  Option<Vector3> restingScale() const;

  /// Turns the object the way that the finger went, if it is one that does and the step was long enough.
  void FaceAlong(Vector2 delta);
  void SetFlip(bool flip);
  bool isFlipped() const { return _isFlipped; }
  /// Set for art that faces left.
  bool isInverted() const { return _invert; }

 private:
  void TweenTo(float factor);
  void Show(Vector2 scale) const;
  /// The sign of the dragged transform's x scale.
  float signX() const { return _maybeCustomFlipTransform ? 1 : _flipSignX; }

  IDraggable& _owner;
  bool _flipWhenDragging = false;
  bool _invert = false;
  float _directionChangeThreshold = 0.6f;
  float _deltaMultiplier = 4;
  Handle<Transform> _maybeCustomFlipTransform;  ///< Mirrored in place of the dragged transform.

  Vector3 _defaultScale{1, 1, 1};
  float _tweenSeconds = 0;
  float _factor = 1;  ///< Of the default scale, that the targets give it.
  float _flipSignX = 1;
  bool _isFlipped = false;
  PriorityOverrides<ScaleTweenPriority, float> _targets{[this](Option<float> factor) { TweenTo(factor.GetOrElse(1)); }};
  TweenHandle _tween;
};

}  // namespace Vozira
