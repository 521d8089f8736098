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

/// A complex ease that is a component of its own, as the older timelines have it. It keeps the ease that it made.
class ComplexSerializedEase : public Component {
 public:
  const EaseFunction& ease() const;
  /// For a change of its fields: the next `ease` is made anew.
  void invalidate() { _ease = nullptr; }
  virtual std::string easeName() const = 0;
  std::string ToString() const { return easeName(); }

 protected:
  virtual EaseFunction createEase() const = 0;

 private:
  mutable EaseFunction _ease;
};

/// The ease of an older timeline: "BackOut", or {"_isComplex": true, "_complex": "Path#2"}, naming a complex ease
/// component.
class SerializedEase {
 public:
  SerializedEase(SimpleSerializedEase simple = SimpleSerializedEase::Linear) : _simple(simple) {}
  explicit SerializedEase(Handle<ComplexSerializedEase> complex) : _isComplex(true), _complex(std::move(complex)) {}

  void Describe(Fields& fields);
  /// Made at the first call. Throws for a complex one whose component is missing.
  const EaseFunction& ease() const;
  bool isComplex() const { return _isComplex; }
  void invalidate();
  /// The name of the simple ease or of the complex component, or "not set".
  std::string ToString() const;

 private:
  bool _isComplex = false;
  SimpleSerializedEase _simple = SimpleSerializedEase::Linear;
  Handle<ComplexSerializedEase> _complex;
  mutable EaseFunction _ease;
};

}  // namespace Quillkit

template <>
struct Engine::FieldReader<Quillkit::SerializedEaseV2> {
  static void Read(const FieldValue& value, SerializedEaseV2& target);
};

template <>
struct Engine::FieldReader<Quillkit::SerializedEase> {
  static void Read(const FieldValue& value, SerializedEase& target);
};
