/*
 * Names the fields of the effect components for loading.
 */
#include "engine/ui/effects.h"

#include "engine/content/fields.h"

namespace Engine {

void CanvasGroup::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  // Kept as given and clamped only when read: 1.5 stays in the field, while `alpha()` returns 1.
  fields.Add("alpha", _alpha);
  fields.Add("touchTarget", _touchTarget);
}

void Clip::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("toGraphic", _toGraphic);
}

void Shadow::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("color", _color);
  fields.Add("offset", _offset);
}

}  // namespace Engine
