#pragma once

#include <concepts>

#include "core/random.h"
#include "core/record.h"

namespace Brimvale {

/// Two bounds that a designer sets. Nothing checks that `min` is not above `max`.
template <class T>
struct MinMax {
  /// `t` is kept between 0 and 1. A whole number is rounded, halves to the even neighbour.
  T Lerp(float t) const {
    if constexpr (std::integral<T>) {
      return RoundToInt(Brimvale::Lerp(static_cast<float>(min), static_cast<float>(max), t));
    } else {
      return Brimvale::Lerp(min, max, t);
    }
  }

  Vector2 LerpXY(float x, float y) const
    requires std::same_as<T, Vector2>
  {
    return {Lerp(x).x, Lerp(y).y};
  }

  float InverseLerp(float value) const
    requires std::floating_point<T>
  {
    return Brimvale::InverseLerp(min, max, value);
  }

  /// Both bounds can come up. A vector draws each axis by itself; a colour draws once for all channels.
  T Random() const {
    if constexpr (std::integral<T>) {
      return Random::Between(min, max);
    } else if constexpr (std::floating_point<T>) {
      return Random::Range(min, max);
    } else if constexpr (kIsMathVector<T>) {
      T drawn;
      for (int axis = 0; axis < T::length(); ++axis) drawn[axis] = Random::Range(min[axis], max[axis]);
      return drawn;
    } else {
      return Lerp(Random::Value());
    }
  }

  T Range() const { return max - min; }
  T Clamp(T value) const { return Brimvale::Clamp(value, min, max); }
  /// The bounds are inside, unless they are given the wrong way round.
  bool Contains(T value) const { return (min > value) != (max >= value); }

  static constexpr auto Members() { return std::tuple(Member{"min", &MinMax::min}, Member{"max", &MinMax::max}); }
  bool operator==(const MinMax&) const = default;

  T min{};
  T max{};
};

using MinMaxFloat = MinMax<float>;
using MinMaxInt = MinMax<int>;
using MinMaxVector2 = MinMax<Vector2>;
using MinMaxVector3 = MinMax<Vector3>;
using MinMaxColor = MinMax<Color>;

}  // namespace Brimvale
