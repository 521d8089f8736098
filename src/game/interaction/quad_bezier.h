#pragma once

#include "core/math.h"

namespace Vozira::Helpers {

/// The point at that share of the curve that leaves `p1` towards `p2` and ends at `p3`.
inline Vector3 QuadBezier(float normalizedTime, Vector3 p1, Vector3 p2, Vector3 p3) {
  const float rest = 1 - normalizedTime;
  return rest * rest * p1 + 2 * rest * normalizedTime * p2 + normalizedTime * normalizedTime * p3;
}

}  // namespace Vozira::Helpers
