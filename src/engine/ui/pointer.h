#pragma once

#include <vector>

#include "engine/input/touch.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

class Entity;
class Graphic;

/// Turns the touches of one finger into pointer events.
class Pointer {
 public:
  /// `hit` is the graphic under the finger, if there is one.
  void Follow(const Touch& touch, const Graphic* hit);

 private:
  void Hover(Entity* over);
  void Press(Entity* over);
  void Drag();
  void Release(Entity* over);
  /// Whether the finger is still about where it came down.
  bool HasWobbledOnly() const;

  PointerEvent _event;
  std::vector<Handle<Entity>> _hovered;
  Handle<Entity> _pressed;
  Vector3 _pressedAt{0};  ///< Where the pressed control stood then.
  Handle<Entity> _draggable;
  bool _isDragging = false;
};

}  // namespace Engine
