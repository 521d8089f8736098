#pragma once

#include "engine/ui/axis.h"

namespace Engine {

class FieldValue;
template <class T>
struct FieldReader;

/// Room kept free inside the edges of a rectangle.
struct Insets {
  /// At the left or at the top, where layouts start.
  float Before(UiAxis axis) const { return axis == UiAxis::Horizontal ? left : top; }
  float Total(UiAxis axis) const { return axis == UiAxis::Horizontal ? left + right : bottom + top; }

  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

/// One number for all edges, [horizontal, vertical], or [left, bottom, right, top].
template <>
struct FieldReader<Insets> {
  static void Read(const FieldValue& value, Insets& insets);
};

}  // namespace Engine
