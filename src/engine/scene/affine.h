#pragma once

#include "core/math.h"

namespace Engine {

/// A frame of reference: where its unit axes and its origin lie in another one.
struct Affine {
  Vector3 x{1, 0, 0};
  Vector3 y{0, 1, 0};
  Vector3 z{0, 0, 1};
  Vector3 origin{0, 0, 0};

  Vector3 Vector(Vector3 v) const {
    return {x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z, x.z * v.x + y.z * v.y + z.z * v.z};
  }
  Vector3 Point(Vector3 p) const { return origin + Vector(p); }
  Vector2 Point(Vector2 p) const { return {origin.x + x.x * p.x + y.x * p.y, origin.y + x.y * p.x + y.y * p.y}; }

  Affine operator*(const Affine& inner) const {
    return {Vector(inner.x), Vector(inner.y), Vector(inner.z), Point(inner.origin)};
  }
  bool operator==(const Affine&) const = default;
};

}  // namespace Engine
