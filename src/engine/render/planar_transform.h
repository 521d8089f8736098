#pragma once

#include "engine/scene/affine.h"

namespace Engine {

/// What a transform does to the x and y of points in its plane, which is all that an orthographic camera sees of it.
struct PlanarTransform {
  static PlanarTransform Of(const Affine& frame) { return {Vector2(frame.x), Vector2(frame.y), Vector2(frame.origin)}; }

  Vector2 Direction(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
  Vector2 operator()(Vector2 point) const { return origin + Direction(point); }
  /// First `inner`, then this.
  PlanarTransform operator*(const PlanarTransform& inner) const {
    return {Direction(inner.xAxis), Direction(inner.yAxis), (*this)(inner.origin)};
  }

  /// The factor by which it changes areas; negative if it mirrors, and zero if it has no inverse.
  float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

  /// Whether it leaves level lines level and upright ones upright.
  bool isUpright() const { return xAxis.y == 0 && yAxis.x == 0; }

  PlanarTransform Inverse() const {
    PlanarTransform inverse{Vector2(yAxis.y, -xAxis.y) / determinant(), Vector2(-yAxis.x, xAxis.x) / determinant()};
    inverse.origin = -inverse.Direction(origin);
    return inverse;
  }

  /// The upright rectangle around a transformed one.
  Rect Enclose(const Rect& rect) const {
    return Rect::FromCenter((*this)(rect.center()), glm::abs(xAxis * rect.width) + glm::abs(yAxis * rect.height));
  }

  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin{0, 0};
};

}  // namespace Engine
