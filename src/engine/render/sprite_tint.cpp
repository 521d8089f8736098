/*
 * Pushes one colour into those listed renderers that still exist, at creation and again after an
 * animation writes the fields.
 */
#include "engine/render/sprite_tint.h"

#include "engine/content/fields.h"

namespace Engine {

void SpriteTint::Describe(Fields& fields) {
  fields.Add("color", _color);
  fields.Add("renderers", _renderers);
}

void SpriteTint::Paint() const {
  for (const Handle<SpriteRenderer>& renderer : _renderers) {
    if (renderer) renderer->SetColor(_color);
  }
}

}  // namespace Engine
