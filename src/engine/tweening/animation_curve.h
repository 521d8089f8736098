#pragma once

#include <vector>

#include "engine/content/field_value.h"
#include "engine/tweening/keyframe.h"

namespace Engine {

/// A number that changes along keys. Content writes `[[0, 0], [0.7, 1.2, "OutQuad"], [1, 1]]`, or just the name of an
/// ease for the curve from (0, 0) to (1, 1).
struct AnimationCurve {
  /// From (0, 0) to (1, 1).
  static AnimationCurve Of(Ease ease) { return {{{0, 0}, {1, 1, ease}}}; }
  static AnimationCurve Constant(float value) { return {{{0, value}}}; }

  /// 0 without keys.
  float Evaluate(float time) const { return SampleKeys(keys, time); }

  bool operator==(const AnimationCurve&) const = default;

  std::vector<Keyframe<float>> keys;  ///< In order of time.
};

template <>
struct FieldReader<AnimationCurve> {
  static void Read(const FieldValue& value, AnimationCurve& target);
};

}  // namespace Engine
