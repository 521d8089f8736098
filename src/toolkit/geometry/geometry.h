// Curves, angles, segments and packed colours. Angles are in degrees.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/math.h"

namespace Quillkit {

namespace Hermite {

/// Runs from y1 to y2; y0 and y3 only steer it. T is a number or a vector. No tension and no bias is Catmull-Rom.
template <class T>
T Hermite0123(T y0, T y1, T y2, T y3, float mu, float tension, float bias) {
  const float slack = (1 - tension) / 2;
  const float before = slack + slack * bias;
  const float after = slack - slack * bias;
  const T m0 = (y1 - y0) * before + (y2 - y1) * after;
  const T m1 = (y2 - y1) * before + (y3 - y2) * after;
  const float mu2 = mu * mu;
  const float mu3 = mu2 * mu;
  return (2 * mu3 - 3 * mu2 + 1) * y1 + (mu3 - 2 * mu2 + mu) * m0 + (mu3 - mu2) * m1 + (3 * mu2 - 2 * mu3) * y2;
}

/// Over the four points from `offset` on, going round the end of the list.
template <class Points>
auto Over(const Points& points, std::size_t offset, float mu, float tension, float bias) {
  const auto at = [&](std::size_t step) { return points[(offset + step) % points.size()]; };
  return Hermite0123(at(0), at(1), at(2), at(3), mu, tension, bias);
}

}  // namespace Hermite

namespace Vectors {

template <class Vector>
Vector LimitVector(Vector vector, float length) {
  return glm::length(vector) > length ? Normalized(vector) * length : vector;
}

/// From 0 to 360, both included.
float ValidateAngle(float angle);
float ValidateAngle180(float angle);
float GetAngleDifference(float current, float target);
/// 0 along +y, and 90 along +x.
float Angle(Vector2 vector);
Vector2 Rotate(Vector2 vector, float degrees);
bool IsCW(std::span<const Vector2> outline);
Vector3 RandomNormal(bool insidePoint);

}  // namespace Vectors

/// The point of a segment that is nearest to another.
struct PointSegmentDistanceResult {
  Vector2 Position;
  float Distance = 0;
  float Proc = 0;  ///< How far along the segment's line the other point lies; outside 0 to 1 beyond the ends.
};

/// Where two segments meet.
struct LineSegmentsIntersectionResult {
  Vector2 Position;
  bool Intersects = false;
};

namespace Segments {

PointSegmentDistanceResult PointDistanceToSegmentSqr(Vector2 a, Vector2 b, Vector2 point);
PointSegmentDistanceResult PointDistanceToSegment(Vector2 a, Vector2 b, Vector2 point);
/// Parallel segments never meet.
LineSegmentsIntersectionResult SegmentToSegmentIntersection(Vector2 start1, Vector2 end1, Vector2 start2, Vector2 end2);
/// Twice the triangle's area, positive when its corners run anticlockwise.
float PointInTriangleSign(Vector2 p1, Vector2 p2, Vector2 p3);
/// The edges count as inside.
bool PointInTriangle(Vector2 point, Vector2 a, Vector2 b, Vector2 c);

}  // namespace Segments

/// A vector of doubles. One made from a Vector3 is rounded to three decimals, for short text.
struct float3 {
  static float3 From(Vector3 vector);
  /// Rounds, halves to even.
  static double Truncate(double value, int digits);

  explicit operator Vector3() const { return Vector3(x, y, z); }
  bool IsZero() const { return x == 0 && y == 0 && z == 0; }
  std::string ToString() const;

  double x = 0;
  double y = 0;
  double z = 0;
};

/// Colours packed as 0xAARRGGBB.
namespace ColorConverter {

std::uint32_t Convert(Color32 color);
inline std::uint32_t Convert(const Color& color) { return Convert(Color32::From(color)); }
Color Convert(std::uint32_t packed);

}  // namespace ColorConverter
}  // namespace Quillkit
