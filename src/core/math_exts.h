// Everyday arithmetic on ranges, vectors, boxes and colours.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "core/math.h"

namespace Brimvale {

/// What a remap answers when its source range has no length.
enum class RemapEmptyRangeBehaviour { TakeStart, TakeEnd, ThrowException };

/// Maps `from1`..`to1` onto `from2`..`to2`, and goes on beyond their ends.
float Remap(float value, float from1, float to1, float from2, float to2,
            RemapEmptyRangeBehaviour emptyRangeBehaviour = RemapEmptyRangeBehaviour::TakeEnd);
float RemapClamped(float value, float from1, float to1, float from2, float to2,
                   RemapEmptyRangeBehaviour emptyRangeBehaviour = RemapEmptyRangeBehaviour::TakeEnd);

/// -1 below zero, else 1: also for 0, and, unlike `Sign`, for NaN.
constexpr int SignAsInt(auto value) { return value < 0 ? -1 : 1; }
constexpr int AtLeast(int number, int other) { return std::max(number, other); }

template <glm::length_t N>
VectorN<N> WithX(VectorN<N> vector, float x) {
  vector.x = x;
  return vector;
}

template <glm::length_t N>
VectorN<N> WithY(VectorN<N> vector, float y) {
  vector.y = y;
  return vector;
}

template <glm::length_t N>
Vector3 WithZ(const VectorN<N>& vector, float z) {
  return {vector.x, vector.y, z};
}

/// Where the point's projection lies between `a` (0) and `b` (1); NaN if they are one point. The point comes first.
float InverseLerpPoint(const Vector3& point, const Vector3& a, const Vector3& b);

/// The smallest box that holds both.
Bounds Encapsulated(Bounds first, const Bounds& second);

/// Rich text that shows the colour's numbers in that colour.
std::string ToStringWithHtmlTagsColoring(const Color& color);

/// To the nearest millisecond. Throws an ArgumentError for NaN and for what does not fit.
std::chrono::milliseconds ToTimeSpanSeconds(float seconds);

/// The same hash for every order of the values.
template <class... Ts>
std::size_t HashCodeCombineIgnoreOrder(const Ts&... values) {
  std::array hashes{HashOf(values)...};
  std::ranges::sort(hashes);
  return std::apply([](auto... sorted) { return HashOf(sorted...); }, hashes);
}

}  // namespace Brimvale
