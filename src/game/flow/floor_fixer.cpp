/*
 * Presses the points of the polygon colliders found under its entity between the heights of two
 * optional transforms.
 */
#include "game/flow/floor_fixer.h"

#include "engine/content/fields.h"
#include "engine/physics/collider.h"

namespace Vozira {

void FloorFixer::Describe(Fields& fields) {
  fields.Add("_topClamp", _topClamp);
  fields.Add("_bottomClamp", _bottomClamp);
}

void FloorFixer::Run() const {
  for (PolygonCollider* collider : entity().GetComponentsInChildren<PolygonCollider>()) {
    // Points are relative to the collider, but the clamps are compared in world heights: with a
    // base of 2 and the bottom clamp at 3, a point at 0.5 stands at 2.5 and becomes 1.
    const float base = collider->transform().position().y + collider->offset().y;
    std::vector<Vector2> points(collider->points().begin(), collider->points().end());
    for (Vector2& point : points) {
      const float height = base + point.y;
      if (_bottomClamp && height < _bottomClamp->position().y) point.y = _bottomClamp->position().y - base;
      if (_topClamp && height > _topClamp->position().y) point.y = _topClamp->position().y - base;
    }
    collider->SetPoints(std::move(points));
  }
}

}  // namespace Vozira
