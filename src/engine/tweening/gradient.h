#pragma once

#include <vector>

#include "engine/content/field_value.h"
#include "engine/tweening/keyframe.h"

namespace Engine {

/// A colour that changes over a time from 0 to 1. Content writes `[[0, "#ffd25e"], [1, "#f2705f00"]]`, or just the
/// colours, which are then spread evenly.
struct Gradient {
  /// Opaque white where there are no keys.
  Color Evaluate(float time) const {
    return SampleKeys(colorKeys, time, Color::kWhite).WithAlpha(SampleKeys(alphaKeys, time, 1.f));
  }

  bool operator==(const Gradient&) const = default;

  std::vector<Keyframe<Color>> colorKeys;  ///< Their alpha does not count.
  std::vector<Keyframe<float>> alphaKeys;
};

template <>
struct FieldReader<Gradient> {
  static void Read(const FieldValue& value, Gradient& target);
};

}  // namespace Engine
