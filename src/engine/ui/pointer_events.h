// What a component implements to hear of fingers on the graphics at or below its entity. Only running components hear.
//
// One touch sends, in order: enter, down, potential drag; perhaps begin drag and drags; up, click or end drag, exit.
// Enter and exit go to every entity above the graphic. Down, up and click go to the nearest one that handles any of
// them, and the drag events to the nearest one that handles those.
#pragma once

#include "core/math.h"
#include "engine/scene/handle.h"

namespace Engine {

class Camera;

/// One finger on the UI, in screen pixels from the lower left.
struct PointerEvent {
  int fingerId = 0;
  Vector2 position;
  Vector2 delta;  ///< Since the last frame.
  Vector2 pressPosition;
  Handle<Camera> camera;  ///< Through which the finger came down; none on an overlay canvas.
};

/// Hears of a finger coming over the entity and leaving it, also by coming down and lifting.
class IHoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~IHoverHandler() = default;
};

/// Hears of a finger coming down on the entity, and of its lifting anywhere or starting to drag another entity.
class IPressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~IPressHandler() = default;
};

/// Hears of a finger that came down and lifted on the entity, and dragged nothing in between.
class IClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~IClickHandler() = default;
};

/// Hears of a finger that came down on the entity and then moves.
class IDragHandler {
 public:
  /// The finger is down, and may or may not go on to drag.
  virtual void OnPotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~IDragHandler() = default;
};

}  // namespace Engine
