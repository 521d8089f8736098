/*
 * Draws the start values of new particles and reads them from content. Emit passes its progress
 * through the duration to both Draw methods, which mix it with chance. The readers take a short
 * form directly and send objects through LoadFields to Describe.
 */
#include "engine/particles/particle_values.h"

#include "core/random.h"
#include "engine/content/fields.h"

namespace Engine {

float ParticleValue::Draw(float progress) const {
  // The draw is scaled by the curve: 3 drawn from 2 to 4, at a curve value of 0.5, gives 1.5.
  return (min == max ? min : Random::Range(min, max)) * SampleKeys(curve.keys, progress, 1.f);
}

void ParticleValue::Describe(Fields& fields) {
  fields.Add("min", min).Required();
  fields.Add("max", max).Required();
  fields.Add("curve", curve);
}

void FieldReader<ParticleValue>::Read(const FieldValue& value, ParticleValue& target) {
  if (value.isObject()) return LoadFields(value, target);
  // A bare 5 becomes the range 5 to 5, and [2, 4] the range 2 to 4.
  const auto [min, max] =
      value.isList() ? value.As<std::array<float, 2>>() : std::array{value.AsFloat(), value.AsFloat()};
  target = {min, max};
}

Color ParticleColor::Draw(float progress) const {
  switch (mode) {
    case Mode::Color: return color;
    case Mode::Gradient: return gradient.Evaluate(progress);
    // One random share serves the whole colour, so results lie on the line between the two.
    case Mode::TwoColors: return Lerp(colorMin, colorMax, Random::Value());
    case Mode::TwoGradients:
      return Lerp(gradientMin.Evaluate(progress), gradientMax.Evaluate(progress), Random::Value());
    case Mode::RandomColor: return gradient.Evaluate(Random::Value());
  }
  throw ExhaustiveMatchError(mode);
}

void ParticleColor::Describe(Fields& fields) {
  // The mode is guessed from the fields given, and a later match wins. "mode" is read after this,
  // so a written one overrides the guess.
  if (fields.IsGiven("gradient")) mode = Mode::Gradient;
  if (fields.IsGiven("colorMin")) mode = Mode::TwoColors;
  if (fields.IsGiven("gradientMin")) mode = Mode::TwoGradients;
  fields.Add("mode", mode);
  fields.Add("color", color);
  fields.Add("colorMin", colorMin);
  fields.Add("colorMax", colorMax);
  fields.Add("gradient", gradient);
  fields.Add("gradientMin", gradientMin);
  fields.Add("gradientMax", gradientMax);
}

void FieldReader<ParticleColor>::Read(const FieldValue& value, ParticleColor& target) {
  // Reset first, so that a mode or colours from an earlier read do not linger when the new value
  // leaves them out.
  target = {};
  value.isObject() ? LoadFields(value, target) : value.Read(target.color);
}

}  // namespace Engine
