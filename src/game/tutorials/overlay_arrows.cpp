/*
 * Lays an arrow on the straight line between two points, each end drawn in by its point's gap.
 */
#include "game/tutorials/overlay_arrows.h"

#include "engine/scene/entity.h"

namespace Vozira {

bool OverlayArrows::Update(Shape& shape) const {
  const Vector2 from = CanvasPosition(*shape.p1);
  const Vector2 to = CanvasPosition(*shape.p2);
  const float gap1 = shape.p1->offsetTowardsOtherPoint;
  const float gap2 = shape.p2->offsetTowardsOtherPoint;
  const float distance = glm::distance(from, to);
  // With gaps of 10 and 20 the points must lie at least 45 apart; a shape refused here keeps its
  // former ends.
  if (distance < gap1 + gap2 + kShortestArrow) return false;
  const Vector2 direction = (to - from) / distance;
  shape.p1ScreenPos = from + direction * gap1;
  shape.p2ScreenPos = to - direction * gap2;
  Lay(*shape.visual, shape.p1ScreenPos, shape.p2ScreenPos);
  return true;
}

}  // namespace Vozira
