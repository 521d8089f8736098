#pragma once

#include <algorithm>
#include <vector>

#include "core/math.h"
#include "engine/tweening/ease.h"

namespace Engine {

/// A value at a time. Content writes it as `[time, value]` or `[time, value, ease]`.
template <class T>
struct Keyframe {
  float time = 0;
  T value{};
  Ease ease = Ease::Linear;  ///< Of the way here from the key before.

  bool operator==(const Keyframe&) const = default;
};

/// The value at `time` of keys that are in order of time, or `fallback` if there are none. The first and the last hold
/// outside their span, and two keys at one time make a jump.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, T fallback = {}) {
  if (keys.empty()) return fallback;
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<T>::time);
  if (next == keys.begin()) return next->value;
  const Keyframe<T>& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  return LerpUnclamped(last.value, next->value, Eased(next->ease, InverseLerp(last.time, next->time, time)));
}

}  // namespace Engine
