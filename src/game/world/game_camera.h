#pragma once

#include <algorithm>
#include <span>

#include "core/math.h"
#include "core/option.h"
#include "engine/scene/transform.h"
#include "reactive/rx_val.h"

namespace Engine {
class Camera;
}

namespace Vozira {

class ClearView;
class ObjectInit;

/// What a finger that touches no object is doing.
enum class CameraTouchType { TouchDown = 0, TouchHeld = 1, TouchUp = 2 };

/// A report of the finger that drives the camera.
struct CameraTouch {
  Vector3 position{0, 0, 0};  ///< In the world.
  CameraTouchType type = CameraTouchType::TouchDown;
};

/// The stretch along the world's x from the least to the most of both, where there is a first.
inline Vector2 Spanning(const Option<Vector2>& stretch, Vector2 more) {
  return stretch ? Vector2(std::min(stretch->x, more.x), std::max(stretch->y, more.y)) : more;
}

/// The camera of a game scene.
class IGameCamera {
 public:
  virtual Camera& MainCamera() const = 0;
  /// The transform that scrolls.
  virtual Transform& transform() const = 0;
  virtual IRxVal<Vector3> positionRx() const = 0;
  /// The size of the view, in world units.
  virtual IRxVal<Vector2> rectSizeRx() const = 0;

  /// Whether the position is within the view from side to side, for an object of this width.
  virtual bool IsOnScreen(Vector3 position, float objectSize) const = 0;
  /// While it is not, it ignores touches and does not follow dragged objects.
  virtual void SetInteractable(bool interactable) = 0;

  virtual void ReceiveTouch(const CameraTouch& touch) = 0;
  /// Once in each frame: scrolls while one of them is held near an edge.
  virtual void UpdateCameraWithDraggedObjects(std::span<ObjectInit* const> draggedObjects) = 0;
  /// What keeps the controls of the screen off what a finger picks up; null where nothing does.
  virtual const ClearView* clearView() const { return nullptr; }
  /// Something has come down under a control of the screen with no place clear of it in view: where the view comes to
  /// rest, it looks again for a place from which nothing lies under one. Where given, it moves aside only as far as
  /// keeps in view what reaches along the world from `kept.x` to `kept.y`.
  virtual void LookAgain(Option<Vector2> kept = None) { (void)kept; }
  /// Something has come down at `box` in the world while the view is on its way to another storey: where the view next
  /// comes to rest over it, which may be only after another storey or two, it is in view.
  virtual void KeepInView(const Rect& box) { (void)box; }
  /// It slides aside to a place chosen clear as things lay then, or is on its way to another storey or to a place asked
  /// for: what comes to rest meanwhile is judged from where it arrives.
  virtual bool isMovingAside() const { return false; }
  /// On its way to another storey, or to a place asked for, how far it has still to go to where it comes to rest, which
  /// was chosen as it set off; nothing while it is in the child's hands.
  virtual Vector2 WayToRest() const { return {0, 0}; }

 protected:
  ~IGameCamera() = default;
};

}  // namespace Vozira
