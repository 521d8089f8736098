/*
 * Names the fields that graphics share, and takes the whole rectangle as the default touch area.
 */
#include "engine/ui/graphic.h"

#include "engine/content/fields.h"

namespace Engine {

// Tint and withholding are runtime state and not fields.
void Graphic::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("color", _color);
  fields.Add("material", _material);
  fields.Add("touchTarget", _touchTarget);
  fields.Add("hole", _isHole);
}

bool Graphic::HitTest(const ScreenPoint& point) const { return rectTransform().Contains(point); }

}  // namespace Engine
