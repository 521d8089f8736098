// Numbers, vectors, rotations, colours and boxes. Angles are in degrees, anticlockwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <string>

#include "core/equality.h"

namespace Brimvale {

// Vectors start at zero and a quaternion as no rotation. Their `==` is exact; see `Approximately`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;

template <glm::length_t N>
using VectorN = glm::vec<N, float>;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// A vector shorter than this has no direction, and two points closer than this are one.
inline constexpr float kVectorEpsilon = 1e-5f;

/// Unlike `std::clamp`, it is defined when `min` exceeds `max`: the lower limit is tried first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

/// A count that has reached the largest int stays there rather than overflowing.
constexpr int OneMore(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }
/// The sign of 0 is 1.
constexpr float Sign(float value) { return value >= 0 ? 1 : -1; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
/// Every `Lerp` keeps `t` between 0 and 1.
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// How far `value` is along the range, from 0 to 1; 0 for an empty range.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t);
/// A step of at most `maxDelta` that never overshoots.
float MoveTowards(float current, float target, float maxDelta);
/// Equal but for rounding: within a millionth of the larger.
bool Approximately(float a, float b);
/// Wraps `value` into 0 to `length`, also from below.
float Repeat(float value, float length);
/// Goes back and forth between 0 and `length` as `value` grows.
float PingPong(float value, float length);
/// The shortest turn from one angle to another, from -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

/// Halves go to the even neighbour. All three saturate at the ends of `int`, and make 0 of NaN.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

template <glm::length_t N>
float SqrMagnitude(const VectorN<N>& vector) {
  return glm::dot(vector, vector);
}

template <glm::length_t N>
float Magnitude(const VectorN<N>& vector) {
  return std::sqrt(SqrMagnitude(vector));
}

template <glm::length_t N>
float Distance(const VectorN<N>& a, const VectorN<N>& b) {
  return Magnitude(a - b);
}

/// The direction with length 1, or zero for a vector that has none.
template <glm::length_t N>
VectorN<N> Normalized(const VectorN<N>& vector) {
  const float length = Magnitude(vector);
  return length > kVectorEpsilon ? vector / length : VectorN<N>(0);
}

template <glm::length_t N>
VectorN<N> ClampMagnitude(const VectorN<N>& vector, float maxLength) {
  return SqrMagnitude(vector) > maxLength * maxLength ? Normalized(vector) * maxLength : vector;
}

template <glm::length_t N>
VectorN<N> LerpUnclamped(const VectorN<N>& from, const VectorN<N>& to, float t) {
  return from + (to - from) * t;
}

template <glm::length_t N>
VectorN<N> Lerp(const VectorN<N>& from, const VectorN<N>& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

template <glm::length_t N>
VectorN<N> MoveTowards(const VectorN<N>& current, const VectorN<N>& target, float maxDistance) {
  const float distance = Distance(current, target);
  if (distance == 0 || distance <= maxDistance) return target;
  return current + (target - current) / distance * maxDistance;
}

template <glm::length_t N>
bool Approximately(const VectorN<N>& a, const VectorN<N>& b) {
  return SqrMagnitude(a - b) < kVectorEpsilon * kVectorEpsilon;
}

/// The angle between two directions, from 0 to 180; 0 if either is zero.
float AngleBetween(const Vector2& from, const Vector2& to);
float AngleBetween(const Vector3& from, const Vector3& to);
/// The turn from one direction to another, from -180 to 180.
float SignedAngle(const Vector2& from, const Vector2& to);

/// Turns about z, then x, then y.
Quaternion FromEuler(const Vector3& degrees);
/// The angles that `FromEuler` would take, each from 0 up to 360.
Vector3 ToEuler(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// A turn in the plane of the screen.
Quaternion RotationZ(float degrees);
/// These blend along the shorter way round.
Quaternion LerpUnclamped(const Quaternion& from, const Quaternion& to, float t);
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

/// A colour with channels from 0 to 1 and straight alpha. It starts as transparent black.
struct Color {
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  /// From 0xRRGGBB.
  static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vector4 ToVector() const { return {r, g, b, a}; }

  constexpr Color operator+(const Color& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
  constexpr Color operator-(const Color& other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
  constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  constexpr Color operator/(float divisor) const { return {r / divisor, g / divisor, b / divisor, a / divisor}; }
  constexpr bool operator==(const Color& other) const {
    return AreEqual(r, other.r) && AreEqual(g, other.g) && AreEqual(b, other.b) && AreEqual(a, other.a);
  }

  std::size_t Hash() const;
  std::string ToString() const;

  static const Color kClear, kBlack, kGray, kWhite, kRed, kGreen, kBlue;

  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

inline constexpr Color Color::kClear{0, 0, 0, 0};
inline constexpr Color Color::kBlack{0, 0, 0};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::kWhite{1, 1, 1};
inline constexpr Color Color::kRed{1, 0, 0};
inline constexpr Color Color::kGreen{0, 1, 0};
inline constexpr Color Color::kBlue{0, 0, 1};

constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
bool Approximately(const Color& a, const Color& b);

/// A colour with a byte for each channel, as pixels and vertices store it.
struct Color32 {
  static Color32 From(const Color& color);
  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Color32&) const = default;

  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
  static Rect FromMinMax(const Vector2& min, const Vector2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  static Rect FromCenter(const Vector2& center, const Vector2& size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }

  /// The low edges are inside and the high edges are not, so neighbours share no point.
  bool Contains(const Vector2& point) const {
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }
  bool Overlaps(const Rect& other) const {
    return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
  }

  bool operator==(const Rect&) const = default;
  std::string ToString() const;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/// An upright box, given by its centre and its whole size. Its faces are inside it.
struct Bounds {
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) / 2.f, max - min}; }

  Vector3 extents() const { return size / 2.f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }

  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(const Vector3& point) const;
  /// Grows the box until it holds the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);

  bool operator==(const Bounds&) const = default;
  std::string ToString() const;

  Vector3 center;
  Vector3 size;
};

}  // namespace Brimvale
