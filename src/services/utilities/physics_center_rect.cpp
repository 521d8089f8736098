/*
 * Moves its entity to the middle of the camera's view in each late update. An axis that is not
 * chosen keeps its position, as z does, and without a camera nothing moves.
 */
#include "services/utilities/physics_center_rect.h"

#include "engine/content/fields.h"

namespace Brimvale {

void PhysicsCenterRect::Describe(Fields& fields) {
  fields.Add("m_X", m_X);
  fields.Add("m_Y", m_Y);
  fields.Add("m_MinMax", m_MinMax);
  fields.Add("m_Camera", m_Camera);
}

void PhysicsCenterRect::OnLateUpdate() {
  if (!m_Camera) return;
  const Vector3 center = m_Camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
  const Vector3 own = transform().position();
  transform().SetPosition({m_X ? m_MinMax.Clamp(center.x) : own.x, m_Y ? center.y : own.y, own.z});
}

}  // namespace Brimvale
