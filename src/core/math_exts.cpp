/*
 * Maps values between ranges and turns colours and seconds into other forms. Both remaps settle an
 * empty source range through RemapEmptyRange before they divide, so the caller's chosen behaviour
 * decides the answer. Past that check they differ at the ends: 15 from 0..10 to 0..100 gives 150
 * from Remap and 100 from RemapClamped.
 */
#include "core/math_exts.h"

#include <fmt/format.h>

#include "core/text.h"

namespace Brimvale {
namespace {

float RemapEmptyRange(float source, float from2, float to2, RemapEmptyRangeBehaviour behaviour) {
  switch (behaviour) {
    case RemapEmptyRangeBehaviour::TakeStart: return from2;
    case RemapEmptyRangeBehaviour::TakeEnd: return to2;
    case RemapEmptyRangeBehaviour::ThrowException:
      throw ArgumentError(FormatText(
          "Can't remap source range [{0}..{0}] to target range [{1}..{2}] because the source range is empty!", source,
          from2, to2));
  }
  throw ExhaustiveMatchError(behaviour);
}

}  // namespace

float Remap(float value, float from1, float to1, float from2, float to2, RemapEmptyRangeBehaviour emptyRangeBehaviour) {
  if (from1 == to1) return RemapEmptyRange(from1, from2, to2, emptyRangeBehaviour);
  return LerpUnclamped(from2, to2, (value - from1) / (to1 - from1));
}

float RemapClamped(float value, float from1, float to1, float from2, float to2,
                   RemapEmptyRangeBehaviour emptyRangeBehaviour) {
  // Needed although InverseLerp accepts an empty range: it would answer 0 there, and so give
  // `from2` whatever the behaviour.
  if (from1 == to1) return RemapEmptyRange(from1, from2, to2, emptyRangeBehaviour);
  return Lerp(from2, to2, InverseLerp(from1, to1, value));
}

float InverseLerpPoint(const Vector3& point, const Vector3& a, const Vector3& b) {
  // Dividing by the squared length saves normalising: for a = (0, 0, 0), b = (10, 0, 0) and point
  // (4, 3, 0) it is 40 / 100 = 0.4.
  return Clamp01(glm::dot(point - a, b - a) / SqrMagnitude(b - a));
}

Bounds Encapsulated(Bounds first, const Bounds& second) {
  first.Encapsulate(second);
  return first;
}

std::string ToStringWithHtmlTagsColoring(const Color& color) {
  const auto [r, g, b, a] = Color32::From(color);
  return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", r, g, b, a, color.ToString());
}

std::chrono::milliseconds ToTimeSpanSeconds(float seconds) {
  const double count = std::round(seconds * 1000.0);
  // NaN fails this comparison as well, so one check refuses both.
  const bool fits = std::abs(count) < static_cast<double>(std::chrono::milliseconds::max().count());
  if (!fits) throw ArgumentError(FormatText("{} seconds are no span of time.", seconds));
  return std::chrono::milliseconds(static_cast<std::int64_t>(count));
}

}  // namespace Brimvale
