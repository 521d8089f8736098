// The forms in which a particle system is told what its particles start with.
#pragma once

#include "engine/tweening/animation_curve.h"
#include "engine/tweening/gradient.h"

namespace Engine {

class Fields;

/// A number that is drawn for each particle. Content writes `2`, `[1, 3]` or `{"min": 1, "max": 3, "curve": …}`.
struct ParticleValue {
  ParticleValue(float value = 0) : min(value), max(value) {}
  ParticleValue(float min, float max) : min(min), max(max) {}

  /// `progress` is how far the system is through its duration.
  float Draw(float progress) const;

  void Describe(Fields& fields);
  bool operator==(const ParticleValue&) const = default;

  float min;
  float max;
  AnimationCurve curve;  ///< If it has keys, a factor over the system's duration.
};

/// A colour that is drawn for each particle. Content writes a colour, or the fields that one mode uses; only
/// RandomColor has to be named.
struct ParticleColor {
  enum class Mode {
    Color,
    Gradient,      ///< Along `gradient` over the system's duration.
    TwoColors,     ///< Anywhere between `colorMin` and `colorMax`.
    TwoGradients,  ///< Anywhere between `gradientMin` and `gradientMax`, over the system's duration.
    RandomColor,   ///< Anywhere on `gradient`.
  };

  ParticleColor(Color color = Color::kWhite) : color(color) {}
  ParticleColor(Color min, Color max) : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
  ParticleColor(Gradient gradient) : mode(Mode::Gradient), gradient(std::move(gradient)) {}
  ParticleColor(Gradient min, Gradient max)
      : mode(Mode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

  /// `progress` is how far the system is through its duration.
  Color Draw(float progress) const;

  void Describe(Fields& fields);
  bool operator==(const ParticleColor&) const = default;

  Mode mode = Mode::Color;
  Color color = Color::kWhite;
  Color colorMin = Color::kWhite;
  Color colorMax = Color::kWhite;
  Gradient gradient;
  Gradient gradientMin;
  Gradient gradientMax;
};

template <>
struct FieldReader<ParticleValue> {
  static void Read(const FieldValue& value, ParticleValue& target);
};

template <>
struct FieldReader<ParticleColor> {
  static void Read(const FieldValue& value, ParticleColor& target);
};

}  // namespace Engine
