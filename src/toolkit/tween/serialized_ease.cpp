/*
 * Turns the eases written in content into functions that can be called. A simple ease is a number
 * that toEase looks up in a table of curves, while a complex one builds a closure from its own
 * fields. SerializedEase builds its function when first asked and keeps it until invalidate, but
 * SerializedEaseV2 built from a simple ease has it from the start. The readers at the end accept a
 * bare value or an object for either type.
 */
#include "toolkit/tween/serialized_ease.h"

#include <cmath>

#include "engine/content/fields.h"
#include "engine/tweening/animation_curve.h"
#include "toolkit/register.h"

namespace Quillkit {
namespace {

/// Follows a drawn curve.
struct ComplexEase_AnimationCurve final : IComplexSerializedEase {
  void Describe(Fields& fields) override { fields.Add("_curve", curve); }
  std::string easeName() const override { return "AnimationCurve"; }
  // The closure owns a copy of the curve, so it outlives this object and does not see later
  // changes to it.
  EaseFunction ease() const override {
    return [curve = curve](float p) { return curve.Evaluate(p); };
  }

  AnimationCurve curve = AnimationCurve::Of(Ease::Linear);
};

/// Strikes out and settles back at the start.
struct ComplexEase_Punch final : IComplexSerializedEase {
  void Describe(Fields& fields) override {
    fields.Add("_vibrato", vibrato);
    fields.Add("_elasticity", elasticity);
  }
  std::string easeName() const override { return FormatText("Punch(v: {0}, e: {1})", vibrato, elasticity); }
  EaseFunction ease() const override { return Eases::punch(vibrato, elasticity); }

  int vibrato = 10;
  float elasticity = 1;
};

/// A sine wave whose speed and height follow curves. It need not end at the end value.
struct ComplexEase_Shake final : IComplexSerializedEase {
  void Describe(Fields& fields) override {
    fields.Add("_intensityOverTime", intensityOverTime);
    fields.Add("_amplitudeOverTime", amplitudeOverTime);
    fields.Add("_intensityMulti", intensityMulti);
  }
  std::string easeName() const override { return FormatText("Shake(s: {0})", intensityMulti); }
  // The wave starts at 0, because p is a factor of the angle. Where both curves give p itself and
  // the multiplier is 20, p = 0.5 gives 0.5 * sin(5), about -0.48, and p = 1 gives sin(20), about
  // 0.91.
  EaseFunction ease() const override {
    return [*this](float p) {
      return amplitudeOverTime.Evaluate(p) * std::sin(intensityOverTime.Evaluate(p) * p * intensityMulti);
    };
  }

  AnimationCurve intensityOverTime = AnimationCurve::Of(Ease::Linear);
  AnimationCurve amplitudeOverTime = AnimationCurve::Of(Ease::Linear);
  float intensityMulti = 20;
};

/// The older form of a drawn curve's ease.
class Ease_AnimationCurve final : public ComplexSerializedEase {
 public:
  void Describe(Fields& fields) override { fields.Add("_curve", _curve); }
  std::string easeName() const override { return "AnimationCurve"; }

 private:
  EaseFunction createEase() const override {
    return [curve = _curve](float p) { return curve.Evaluate(p); };
  }

  AnimationCurve _curve = AnimationCurve::Of(Ease::Linear);
};

/// The older form of a punch.
class Ease_Punch final : public ComplexSerializedEase {
 public:
  void Describe(Fields& fields) override {
    fields.Add("_vibrato", _vibrato);
    fields.Add("_elasticity", _elasticity);
  }
  std::string easeName() const override { return FormatText("Punch(v: {0}, e: {1})", _vibrato, _elasticity); }

 private:
  EaseFunction createEase() const override { return Eases::punch(_vibrato, _elasticity); }

  int _vibrato = 10;
  float _elasticity = 1;
};

}  // namespace

// Built on the first call and then kept, so a field changed afterwards has no effect until the
// kept function is dropped.
const EaseFunction& ComplexSerializedEase::ease() const {
  if (!_ease) _ease = createEase();
  return _ease;
}

void SerializedEase::Describe(Fields& fields) {
  fields.Add("_isComplex", _isComplex);
  fields.Add("_simple", _simple);
  fields.Add("_complex", _complex);
}

const EaseFunction& SerializedEase::ease() const {
  if (!_ease) _ease = _isComplex ? Deref(_complex.get()).ease() : toEase(_simple);
  return _ease;
}

// Both kept functions must go. If the complex ease held on to its own, the next ease() would copy
// the stale one back from it.
void SerializedEase::invalidate() {
  _ease = nullptr;
  if (_complex) _complex->invalidate();
}

std::string SerializedEase::ToString() const {
  if (!_isComplex) return std::string(EnumName(_simple));
  return _complex ? _complex->easeName() : "not set";
}

EaseFunction toEase(SimpleSerializedEase simple) {
  using namespace Eases;
  // The tens of the number choose the row and the units the column: 12 is row 1, column 2, which
  // is quadInOut. A new member of the enumeration needs a curve in its cell, since the check below
  // asks for a name and not for a curve.
  constexpr int kFamilyStep = 10;
  constexpr float (*kFamilies[][3])(float) = {{linear},
                                              {quadIn, quadOut, quadInOut},
                                              {cubicIn, cubicOut, cubicInOut},
                                              {quartIn, quartOut, quartInOut},
                                              {quintIn, quintOut, quintInOut},
                                              {sineIn, sineOut, sineInOut},
                                              {circularIn, circularOut, circularInOut},
                                              {expoIn, expoOut, expoInOut},
                                              {elasticIn, elasticOut, elasticInOut},
                                              {backIn, backOut, backInOut},
                                              {bounceIn, bounceOut, bounceInOut}};
  const int number = static_cast<int>(simple);
  if (EnumName(simple).empty()) throw ArgumentError(FormatText("Unknown ease {0}!", number));
  const auto curve = kFamilies[number / kFamilyStep][number % kFamilyStep];
  // A curve's own arithmetic can end a hair off its ends, as a back-out does at its start. A shrink to nothing that
  // stops there leaves a space in which any place set on what it carries is stretched far out of the house.
  return [curve](float p) { return p == 0 ? 0.f : p == 1 ? 1.f : curve(p); };
}

// The name is kept beside the function, which cannot tell what it was made from.
SerializedEaseV2::SerializedEaseV2(SimpleSerializedEase simple) : _ease(toEase(simple)), _name(EnumName(simple)) {}

void RegisterSerializedEases(TypeRegistry& types) {
  types.Add<IComplexSerializedEase, ComplexEase_AnimationCurve, ComplexEase_Punch, ComplexEase_Shake>();
  types.AddComponents<Ease_AnimationCurve, Ease_Punch>();
}

}  // namespace Quillkit

void Engine::FieldReader<Quillkit::SerializedEaseV2>::Read(const FieldValue& value, SerializedEaseV2& target) {
  // The older form is an object as well, so it has to be recognised before the test below. The
  // field that its flag selects is then read by this same function, as if it had been written
  // there alone.
  if (value.Has("_isComplex")) return Read(value[value["_isComplex"].AsBool() ? "_complex" : "_simple"], target);
  if (value.isObject()) {
    // The pointer lasts for this statement alone, so a function taken from it must own what it
    // uses, as the closures above do.
    target = SerializedEaseV2(*value.As<std::unique_ptr<IComplexSerializedEase>>());
  } else {
    target = value.As<SimpleSerializedEase>();
  }
}

void Engine::FieldReader<Quillkit::SerializedEase>::Read(const FieldValue& value, SerializedEase& target) {
  // An object starts from a fresh ease, so neither old settings nor a function built from them are
  // left when its fields are loaded.
  target = value.isObject() ? SerializedEase() : SerializedEase(value.As<SimpleSerializedEase>());
  if (value.isObject()) LoadFields(value, target);
}
