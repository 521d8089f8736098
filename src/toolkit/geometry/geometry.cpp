#include "toolkit/geometry/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "core/text.h"

namespace Quillkit {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float Vectors::ValidateAngle(float angle) {
  if (angle < 0) return std::fmod(angle, 360.f) + 360;
  return angle > 360 ? std::fmod(angle, 360.f) : angle;
}

float Vectors::ValidateAngle180(float angle) {
  angle = ValidateAngle(angle);
  return angle > 180 ? angle - 360 : angle;
}

float Vectors::GetAngleDifference(float current, float target) {
  const float turn = ValidateAngle(target) - ValidateAngle(current);
  return std::abs(turn) > 180 ? turn - std::copysign(360.f, turn) : turn;
}

float Vectors::Angle(Vector2 vector) { return glm::degrees(std::atan2(vector.x, vector.y)); }

Vector2 Vectors::Rotate(Vector2 vector, float degrees) { return RotationZ(degrees) * Vector3(vector, 0); }

bool Vectors::IsCW(std::span<const Vector2> outline) {
  float area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return area < 0;
}

Vector3 Vectors::RandomNormal(bool insidePoint) {
  const Vector3 direction{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
  return Normalized(direction) * (insidePoint ? Random::Value() : 1);
}

PointSegmentDistanceResult Segments::PointDistanceToSegmentSqr(Vector2 a, Vector2 b, Vector2 point) {
  const float lengthSquared = glm::dot(b - a, b - a);
  const float along = lengthSquared == 0 ? 0 : glm::dot(point - a, b - a) / lengthSquared;
  const Vector2 nearest = Lerp(a, b, along);
  return {nearest, glm::dot(point - nearest, point - nearest), along};
}

PointSegmentDistanceResult Segments::PointDistanceToSegment(Vector2 a, Vector2 b, Vector2 point) {
  PointSegmentDistanceResult result = PointDistanceToSegmentSqr(a, b, point);
  result.Distance = std::sqrt(result.Distance);
  return result;
}

LineSegmentsIntersectionResult Segments::SegmentToSegmentIntersection(Vector2 start1, Vector2 end1, Vector2 start2,
                                                                      Vector2 end2) {
  const Vector2 first = end1 - start1;
  const Vector2 second = end2 - start2;
  const float turn = Cross(first, second);
  if (turn == 0) return {};
  const float alongFirst = Cross(second, start1 - start2) / turn;
  const float alongSecond = Cross(first, start1 - start2) / turn;
  if (alongFirst != Clamp01(alongFirst) || alongSecond != Clamp01(alongSecond)) return {};
  return {start1 + first * alongFirst, true};
}

float Segments::PointInTriangleSign(Vector2 p1, Vector2 p2, Vector2 p3) { return Cross(p1 - p3, p2 - p3); }

bool Segments::PointInTriangle(Vector2 point, Vector2 a, Vector2 b, Vector2 c) {
  const auto [least, most] = std::minmax(
      {PointInTriangleSign(point, a, b), PointInTriangleSign(point, b, c), PointInTriangleSign(point, c, a)});
  return least >= 0 || most <= 0;
}

float3 float3::From(Vector3 vector) { return {Truncate(vector.x, 3), Truncate(vector.y, 3), Truncate(vector.z, 3)}; }

double float3::Truncate(double value, int digits) {
  const double scale = std::pow(10, digits);
  return std::nearbyint(value * scale) / scale;
}

std::string float3::ToString() const { return FormatText("float3({}, {}, {})", x, y, z); }

std::uint32_t ColorConverter::Convert(Color32 color) {
  return std::uint32_t{color.a} << 24 | color.r << 16 | color.g << 8 | color.b;
}

Color ColorConverter::Convert(std::uint32_t packed) {
  const auto channel = [packed](int shift) { return static_cast<float>(packed >> shift & 0xff) / 255; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace Quillkit
