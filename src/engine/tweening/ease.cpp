/*
 * Maps the elapsed share of a tween to the share of its change. `Eased` settles both ends first,
 * then finds a family and a form from the ease's place in the enum, so `kFamilies` and `Form` must
 * keep the order of `Ease`. A family supplies just its "in" curve, which `InForm` mirrors into the
 * other two.
 */
#include "engine/tweening/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/math.h"

namespace Engine {
namespace {

constexpr float kDefaultElasticPeriod = 0.3f;

/// The "in" form of a family, from which its other two follow by mirroring.
using EaseIn = float (*)(float t, EaseShape shape);

/// The order of each family's three members in `Ease`.
enum class Form { In, Out, InOut };
constexpr int kFormCount = 3;

float Sine(float t, EaseShape) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t, EaseShape) { return t * t; }
float Cubic(float t, EaseShape) { return t * t * t; }
float Quart(float t, EaseShape) { return t * t * t * t; }
float Quint(float t, EaseShape) { return t * t * t * t * t; }
// At 0 this gives 2^-10, about 0.001; `Eased` returns its exact 0 before getting here.
float Expo(float t, EaseShape) { return std::exp2(10 * (t - 1)); }
float Circ(float t, EaseShape) { return 1 - std::sqrt(1 - t * t); }

float Elastic(float t, EaseShape shape) {
  const float amplitude = std::max(shape.overshootOrAmplitude, 1.0f);
  const float period = shape.period > 0 ? shape.period : kDefaultElasticPeriod;
  // The phase makes the sine 1 / amplitude at t = 1, so the product ends at 1. An amplitude below
  // 1 would leave the domain of `asin`.
  return amplitude * Expo(t, shape) * std::sin((1 - t) * 2 * kPi / period + kPi - std::asin(1 / amplitude));
}

float Back(float t, EaseShape shape) {
  const float overshoot = shape.overshootOrAmplitude;
  return t * t * ((overshoot + 1) * t - overshoot);
}

float Bounce(float t, EaseShape) {
  /// One flight of a ball that keeps half its speed at each bounce. Times are in elevenths of the whole.
  struct Arc {
    float peakTime;
    float halfLength;
  };
  // The arcs span 0 to 1, 1 to 3, 3 to 7 and 7 to 15; the last is cut at its peak, 11, where t is
  // 1.
  constexpr std::array<Arc, 4> kArcs{{{0.5f, 0.5f}, {2, 1}, {5, 2}, {11, 4}}};
  constexpr Arc kHighest = kArcs.back();

  float height = 0;
  for (const Arc arc : kArcs) {
    const float fromPeak = t * kHighest.peakTime - arc.peakTime;
    // A parabola is negative outside its own arc, so the maximum picks the arc that t falls in.
    height = std::max(height, arc.halfLength * arc.halfLength - fromPeak * fromPeak);
  }
  return height / (kHighest.halfLength * kHighest.halfLength);
}

constexpr std::array<EaseIn, 10> kFamilies{Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce};

float InForm(EaseIn in, Form form, float t, EaseShape shape) {
  if (form == Form::In) return in(t, shape);
  if (form == Form::Out) return 1 - in(1 - t, shape);
  return t < 0.5f ? in(2 * t, shape) / 2 : 1 - in(2 - 2 * t, shape) / 2;
}

float Flash(Ease ease, float t, EaseShape shape) {
  // An odd number of legs ends at 1. The default 1.70158 is floored to 1 and gives 3 legs: there,
  // back and there.
  const float legs = 2 * std::max(std::floor(shape.overshootOrAmplitude), 0.0f) + 1;
  const float leg = PingPong(t * legs, 1);
  if (ease == Ease::Flash) return leg;
  return InForm(Quad, Form{static_cast<int>(ease) - static_cast<int>(Ease::InFlash)}, leg, shape);
}

}  // namespace

float Eased(Ease ease, float progress, EaseShape shape) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Unset) ease = kDefaultEase;
  if (ease == Ease::Linear) return progress;
  if (ease >= Ease::Flash) return Flash(ease, progress, shape);

  // `OutCubic` has index 7: 7 / 3 picks family 2, `Cubic`, and 7 % 3 picks form 1, `Out`.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  return InForm(kFamilies.at(index / kFormCount), Form{index % kFormCount}, progress, shape);
}

}  // namespace Engine
