/*
 * Does the arithmetic behind the number, angle, rotation, colour and box helpers. Angles stay in
 * degrees and are converted where they meet the trigonometric functions. Wrapping rests on Repeat,
 * through which DeltaAngle and LerpAngle find the shorter turn, while ToEuler undoes the turn
 * order set by FromEuler. Box tests and growth compare corners, and a point is handled as a box of
 * no size.
 */
#include "core/math.h"

#include <fmt/format.h>

#include "core/text.h"

namespace Brimvale {
namespace {

constexpr float kFullTurn = 360;
constexpr float kHalfTurn = 180;

// Takes a double because the largest int has no exact float, and a limit rounded up would overflow
// in the cast. NaN is caught first, since Clamp passes it through and it has no int value.
int SaturateToInt(double whole) {
  using Limits = std::numeric_limits<int>;
  return std::isnan(whole) ? 0 : static_cast<int>(Clamp(whole, Limits::min(), Limits::max()));
}

/// In degrees from 0 up to 360. Rounding noise just below 0 becomes 0, not a full turn.
float PositiveDegrees(float radians) {
  constexpr float kNoise = 1e-4f;
  const float degrees = radians * kRadToDeg;
  return degrees < -kNoise ? degrees + kFullTurn : std::max(0.f, degrees);
}

}  // namespace

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
  return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
  constexpr float kRelative = 1e-6f;
  // Keeps the tolerance above 0 when both values are 0; the strict comparison would otherwise call
  // 0 and 0 different.
  constexpr float kAbsolute = 8 * std::numeric_limits<float>::denorm_min();
  return std::abs(b - a) < std::max(kRelative * std::max(std::abs(a), std::abs(b)), kAbsolute);
}

// The floor also wraps from below: -30 with length 360 gives -30 + 360 = 330. Clamp catches
// rounding that lands just outside the range.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, kFullTurn);
  // From 10 to 350 the wrapped turn is 340, which becomes -20.
  return turn > kHalfTurn ? turn - kFullTurn : turn;
}

// The result is not wrapped: from 350 to 10 it ends at 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

int RoundToInt(float value) { return SaturateToInt(std::nearbyint(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

float AngleBetween(const Vector2& from, const Vector2& to) { return AngleBetween(Vector3(from, 0), Vector3(to, 0)); }

float AngleBetween(const Vector3& from, const Vector3& to) {
  constexpr float kNoLength = 1e-15f;
  const float lengths = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  return lengths < kNoLength ? 0 : std::acos(Clamp(glm::dot(from, to) / lengths, -1, 1)) * kRadToDeg;
}

float SignedAngle(const Vector2& from, const Vector2& to) {
  return AngleBetween(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Quaternion FromEuler(const Vector3& degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * RotationZ(degrees.z);
}

Vector3 ToEuler(const Quaternion& rotation) {
  constexpr float kStraightUp = 0.999999f;
  const glm::mat3 basis = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = -basis[2].y;
  // The cosine of x is nearly 0 here, so the entries that the last return reads for y and z hold
  // little but rounding noise.
  if (std::abs(sinX) > kStraightUp) {
    // The y and z axes coincide, so the whole turn about them is given to y.
    return {PositiveDegrees(Sign(sinX) * kPi / 2), PositiveDegrees(std::atan2(-basis[0].z, basis[0].x)), 0};
  }
  return {PositiveDegrees(std::asin(sinX)), PositiveDegrees(std::atan2(basis[2].x, basis[2].z)),
          PositiveDegrees(std::atan2(basis[0].y, basis[1].y))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 direction = Normalized(axis);
  return direction == Vector3() ? Quaternion() : glm::angleAxis(degrees * kDegToRad, direction);
}

Quaternion RotationZ(float degrees) { return glm::angleAxis(degrees * kDegToRad, Vector3(0, 0, 1)); }

Quaternion LerpUnclamped(const Quaternion& from, const Quaternion& to, float t) {
  // A quaternion and its negative are the same rotation, so a negative dot product flips `to` onto
  // the nearer side. The weighted sum is in general shorter than 1, hence the normalising.
  return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) { return glm::slerp(from, to, Clamp01(t)); }

std::size_t Color::Hash() const { return HashOf(r, g, b, a); }

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

bool Approximately(const Color& a, const Color& b) { return Approximately(a.ToVector(), b.ToVector()); }

Color32 Color32::From(const Color& color) {
  // Clamping comes first so that the byte cannot wrap: 1.5 gives 255, and 0.5 gives 127.5, which
  // rounds to 128.
  const auto toByte = [](float channel) { return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
  return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

std::string Rect::ToString() const {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

bool Bounds::Contains(const Vector3& point) const { return Intersects({point, {}}); }

bool Bounds::Intersects(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(min(), other.max())) && glm::all(glm::greaterThanEqual(max(), other.min()));
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

void Bounds::Encapsulate(const Vector3& point) { Encapsulate(Bounds{point, {}}); }

// A default Bounds counts as a point at the origin, so growing one keeps the origin inside; start
// from the first point instead.
void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

std::string Bounds::ToString() const { return FormatText("Center: {}, Extents: {}", center, extents()); }

}  // namespace Brimvale
