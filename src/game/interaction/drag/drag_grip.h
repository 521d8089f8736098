#pragma once

#include "engine/tweening/tween_handle.h"
#include "game/objects/capabilities/draggable.h"

namespace Vozira {

struct OffsetSettings;

/// The point by which a finger holds an object, and how the object follows from it.
class DragGrip {
 public:
  explicit DragGrip(IDraggable& owner) : _owner(owner) {}
  DragGrip(const DragGrip&) = delete;
  DragGrip& operator=(const DragGrip&) = delete;

  void TakeAt(Vector3 worldPoint);
  /// Slides the grip to below the object, so that the finger does not hide it.
  void Lift(const OffsetSettings& settings);
  void LetGo();
  Vector2 offset() const { return _offset; }

  /// Puts the grip at that world point, and leaves the object as upright as it is.
  void MoveTo(Vector2 target) const;
  /// The same for an object that floats: it first swings towards the finger. Gives the torque of that, in degrees.
  float SwingTo(Vector2 target, Vector2 finger) const;

 private:
  float SwingTowards(Vector2 finger) const;

  IDraggable& _owner;
  Vector2 _offset{0, 0};  ///< From the object's origin.
  TweenHandle _lift;
};

}  // namespace Vozira
