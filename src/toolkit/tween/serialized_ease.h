#pragma once

#include <string>

#include "engine/content/field_value.h"
#include "engine/scene/component.h"
#include "toolkit/tween/eases.h"

namespace Quillkit {

/// The named eases. The numbers may stand in content.
enum class SimpleSerializedEase {
  // clang-format off
  Linear = 0,
  QuadIn = 10, QuadOut, QuadInOut,
  CubicIn = 20, CubicOut, CubicInOut,
  QuartIn = 30, QuartOut, QuartInOut,
  QuintIn = 40, QuintOut, QuintInOut,
  SineIn = 50, SineOut, SineInOut,
  CircularIn = 60, CircularOut, CircularInOut,
  ExpoIn = 70, ExpoOut, ExpoInOut,
  ElasticIn = 80, ElasticOut, ElasticInOut,
  BackIn = 90, BackOut, BackInOut,
  BounceIn = 100, BounceOut, BounceInOut,
  // clang-format on
};

/// Throws for a number that names no ease.
EaseFunction toEase(SimpleSerializedEase simple);

/// An ease with parameters.
class IComplexSerializedEase {
 public:
  virtual ~IComplexSerializedEase() = default;

  virtual void Describe(Fields& fields) = 0;
  virtual std::string easeName() const = 0;
  virtual EaseFunction ease() const = 0;
};

/// An ease as content chooses it: "BackOut", or {"type": "ComplexEase_Punch", "_vibrato": 4}.
class SerializedEaseV2 {
 public:
  SerializedEaseV2(SimpleSerializedEase simple = SimpleSerializedEase::Linear);
  explicit SerializedEaseV2(const IComplexSerializedEase& complex) : _ease(complex.ease()), _name(complex.easeName()) {}

  const EaseFunction& ease() const { return _ease; }
  const std::string& ToString() const { return _name; }

 private:
  EaseFunction _ease;
  std::string _name;
};

}  // namespace Quillkit

template <>
struct Engine::FieldReader<Quillkit::SerializedEaseV2> {
  static void Read(const FieldValue& value, SerializedEaseV2& target);
};
