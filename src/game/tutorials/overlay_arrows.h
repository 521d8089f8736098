#pragma once

#include "game/tutorials/overlay_visuals.h"

namespace Vozira {

/// Arrows that lead from one point to another, stopping short of each by the point's gap, and hidden while the points
/// are too close for an arrow to mean anything.
class OverlayArrows final : public OverlayVisuals {
 public:
  /// Below the sum of both gaps and this, in canvas units, the arrow hides.
  static constexpr float kShortestArrow = 15;

  void AddArrow(const Point& p1, const Point& p2) { AddShape(p1, p2, None); }
  void RemoveArrow(const Point& p1, const Point& p2) { Remove(p1, p2); }

 private:
  bool Update(Shape& shape) const override;
};

}  // namespace Vozira
