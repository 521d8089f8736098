#pragma once

#include "core/math.h"

namespace Engine {

/// One of nine places in a box.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// The share of the spare room that lies to the left of (x) and above (y) whatever is aligned so.
inline Vector2 SpareRoomBefore(Alignment alignment) {
  const int place = static_cast<int>(alignment);
  return Vector2(place % 3, place / 3) * 0.5f;
}

}  // namespace Engine
