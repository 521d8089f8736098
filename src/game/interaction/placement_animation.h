// How an object goes the last bit of the way into the place where it has been put.
#pragma once

#include <functional>

#include "core/math.h"
#include "core/option.h"
#include "engine/scene/transform.h"

namespace Engine {
class Fields;
}

namespace Vozira {

/// Stops one run of an animation where it is. It is never empty, and harmless after the run has ended.
using AnimationDispose = std::function<void()>;

/// A way to move into place. The object is under its new parent before it starts.
class IAnimation {
 public:
  virtual ~IAnimation() = default;

  virtual void Describe(Fields&) {}
  /// `snapOffset` is how far from the place the object's origin is to end.
  virtual AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) = 0;
  /// The world position at which it will end.
  virtual Vector3 GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform& transform) = 0;
  /// In seconds.
  virtual float duration() const = 0;
  /// Whether it leaves the object where along its holder it was let go, as a doll sits on a sofa where she was put.
  virtual bool KeepsWhereAlong() const { return false; }
  /// For each world axis, 1 where it leaves the object's position as it was let go, as the rope leaves a doll at the
  /// height where she was let go, and 0 where it takes the object to its place.
  virtual Vector2 KeptAxes() const { return {0, 0}; }
  /// Where it keeps the object, if it leaves it where it was let go within an area, as a basket does; else none.
  virtual Option<Bounds> AreaKeptWithin() const { return None; }
  /// Whether it makes the object smaller to fit, which is the holder's doing: the object is its own size again once it
  /// leaves, as it is after a load.
  virtual bool ShrinksToFit() const { return false; }
};

/// A way to move into a doll's hand.
class IHandSnappingAnimation {
 public:
  virtual ~IHandSnappingAnimation() = default;

  virtual void Describe(Fields&) {}
  virtual AnimationDispose Animate(Transform& transform, bool isLeftHand, bool isImmediately) = 0;
};

}  // namespace Vozira
