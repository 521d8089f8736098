#pragma once

#include <cmath>
#include <string>

#include "core/log.h"
#include "core/math.h"
#include "core/text.h"
#include "toolkit/tween/eases.h"

namespace Quillkit {

/// The arithmetic of an animated value.
template <class T>
struct TweenOpsOf {
  T (*lerp)(const T& start, const T& end, float share);  ///< Goes on beyond 0 and 1.
  T (*diff)(const T& a, const T& b);                     ///< What takes `b` to `a`.

  bool operator==(const TweenOpsOf&) const = default;
};

namespace TweenOps {

/// For any type with +, - and a product with a float.
template <class T>
inline constexpr TweenOpsOf<T> fromNumeric{[](const T& a, const T& b, float share) -> T { return a + (b - a) * share; },
                                           [](const T& a, const T& b) -> T { return a - b; }};

template <float (*kRound)(float)>
inline constexpr TweenOpsOf<int> forInt{
    [](const int& a, const int& b, float share) { return static_cast<int>(kRound(LerpUnclamped(a, b, share))); },
    [](const int& a, const int& b) { return a - b; }};

inline constexpr auto intRounded = forInt<::nearbyintf>;
inline constexpr auto intFloored = forInt<::floorf>;
inline constexpr auto intCeiled = forInt<::ceilf>;
inline constexpr TweenOpsOf<Quaternion> quaternion{
    [](const Quaternion& a, const Quaternion& b, float share) { return LerpUnclamped(a, b, share); },
    [](const Quaternion& a, const Quaternion& b) -> Quaternion { return a * glm::inverse(b); }};

}  // namespace TweenOps

/// One quantity on its way from `start` to `end`. It keeps no time and touches nothing.
template <class T>
struct Tween {
  Tween(T start, T end, bool isRelative, EaseFunction ease, float duration,
        TweenOpsOf<T> ops = TweenOps::fromNumeric<T>)
      : start(start),
        end(end),
        isRelative(isRelative),
        ease(std::move(ease)),
        ops(ops),
        duration(std::max(duration, 0.f)) {
    if (duration < 0) Log::Warning("Got tween duration < 0, forcing to 0!");
  }

  T evalAt(float time) const { return duration == 0 ? end : ops.lerp(start, end, ease(time / duration)); }

  /// What to apply for a step: the value, or for a relative tween its change.
  T eval(float previousTimePassed, float timePassed, bool playingForwards) const {
    if (duration == 0) return playingForwards ? end : isRelative ? ops.diff(start, end) : start;
    return isRelative ? ops.diff(evalAt(timePassed), evalAt(previousTimePassed)) : evalAt(timePassed);
  }

  std::string ToString() const { return FormatText("Tween[from {0} to {1} over {2}s]", start, end, duration); }

  T start;
  T end;
  bool isRelative;
  EaseFunction ease;
  TweenOpsOf<T> ops;
  float duration;
};

}  // namespace Quillkit
