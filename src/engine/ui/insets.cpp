/*
 * Reads insets from a field value: a list longer than two goes edge by edge, while [8, 4] becomes
 * {8, 4, 8, 4}.
 */
#include "engine/ui/insets.h"

#include "engine/content/fields.h"

namespace Engine {

void FieldReader<Insets>::Read(const FieldValue& value, Insets& insets) {
  if (value.isList() && value.size() > 2) {
    const auto [left, bottom, right, top] = value.As<std::array<float, 4>>();
    insets = {left, bottom, right, top};
  } else {
    const auto both = value.As<Vector2>();
    insets = {both.x, both.y, both.x, both.y};
  }
}

}  // namespace Engine
