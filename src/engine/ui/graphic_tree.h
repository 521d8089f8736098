#pragma once

#include <vector>

#include "core/math.h"

namespace Engine {

class Camera;
class CanvasGroup;
class Clip;
class DrawList;
class Entity;
class Graphic;
class Shadow;
struct ScreenPoint;

/// What one canvas shows, in drawing order, so that a frame need not search its entities. It points at running
/// components, and so must be collected anew after one of them has stopped.
class GraphicTree {
 public:
  /// Leaves out what belongs to a canvas further down.
  void Collect(const Entity& canvasEntity);

  void Draw(DrawList& list, float artScale) const;
  /// The frontmost graphic that a touch hits; null if there is none.
  Graphic* Raycast(const ScreenPoint& point) const { return Raycast(_roots, point); }

 private:
  /// An entity that has something to do with drawing.
  struct Node {
    Graphic* graphic = nullptr;
    const Shadow* shadow = nullptr;
    const CanvasGroup* group = nullptr;
    const Clip* clip = nullptr;
    std::vector<Node> children;
  };

  class Painter;

  void CollectInto(std::vector<Node>& siblings, const Entity& entity);
  static Graphic* Raycast(const std::vector<Node>& siblings, const ScreenPoint& point);

  std::vector<Node> _roots;
  bool _hasHoles = false;
};

}  // namespace Engine
