/*
 * Reshapes a share of time into a share of change. Many families write out one "in" curve and
 * derive the rest: Mirrored turns it half a circle about the middle to make the "out", and Joined
 * plays the two at half size, one after the other. Bounces go the other way, from "out" to "in". A
 * punch is a closure over its settings.
 */
#include "toolkit/tween/eases.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"

namespace Quillkit::Eases {
namespace {

constexpr float HALF_PI = kPi / 2;

using Curve = float (*)(float);

float Mirrored(Curve in, float p) { return 1 - in(1 - p); }
float Joined(Curve in, Curve out, float p) { return p < 0.5f ? in(2 * p) / 2 : (out(2 * p - 1) + 1) / 2; }

}  // namespace

float linear(float p) { return p; }

float quadIn(float p) { return p * p; }
float quadOut(float p) { return (2 - p) * p; }
float quadInOut(float p) { return Joined(quadIn, quadOut, p); }

float cubicIn(float p) { return p * p * p; }
float cubicOut(float p) { return Mirrored(cubicIn, p); }
float cubicInOut(float p) { return Joined(cubicIn, cubicOut, p); }

float quartIn(float p) { return p * p * p * p; }
float quartOut(float p) { return Mirrored(quartIn, p); }
float quartInOut(float p) { return Joined(quartIn, quartOut, p); }

float quintIn(float p) { return p * p * p * p * p; }
float quintOut(float p) { return Mirrored(quintIn, p); }
float quintInOut(float p) { return Joined(quintIn, quintOut, p); }

float sineIn(float p) { return std::sin((p - 1) * HALF_PI) + 1; }
float sineOut(float p) { return std::sin(p * HALF_PI); }
float sineInOut(float p) { return (1 - std::cos(p * kPi)) / 2; }

// A relative tween asks for times outside its span, where the root would not be a number.
float circularIn(float p) { return 1 - std::sqrt(std::max(1 - p * p, 0.f)); }
float circularOut(float p) { return Mirrored(circularIn, p); }
float circularInOut(float p) { return Joined(circularIn, circularOut, p); }

// The power alone is 2^-10 at 0, about 0.001, so 0 is answered apart. Through Mirrored, this also
// lets expoOut end at exactly 1.
float expoIn(float p) { return p == 0 ? p : std::exp2(10 * (p - 1)); }
float expoOut(float p) { return Mirrored(expoIn, p); }
float expoInOut(float p) { return Joined(expoIn, expoOut, p); }

float elasticIn(float p) { return std::sin(13 * HALF_PI * p) * std::exp2(10 * (p - 1)); }
float elasticOut(float p) { return std::sin(-13 * HALF_PI * (p + 1)) * std::exp2(-10 * p) + 1; }
float elasticInOut(float p) { return Joined(elasticIn, elasticOut, p); }

float backIn(float p) { return p * p * p - p * std::sin(p * kPi); }
float backOut(float p) { return Mirrored(backIn, p); }
float backInOut(float p) { return Joined(backIn, backOut, p); }

float bounceIn(float p) { return Mirrored(bounceOut, p); }
float bounceInOut(float p) { return Joined(bounceIn, bounceOut, p); }

// Four parabolas that meet at 1. Between those meetings the curve dips to 0.7, 0.91 and about
// 0.973.
float bounceOut(float p) {
  if (p < 4.f / 11) return 121 * p * p / 16;
  if (p < 8.f / 11) return 9.075f * p * p - 9.9f * p + 3.4f;
  if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
  return 10.8f * p * p - 20.52f * p + 10.72f;
}

// Fewer than two swings count as two: one out, one back. With 4 and an elasticity of 1, they last
// 0.1, 0.2, 0.3 and 0.4, and aim at 1, -1, 0.75 and 0.
EaseFunction punch(int vibrato, float elasticity) {
  const int swings = std::max(vibrato, 2);
  const auto count = static_cast<float>(swings);
  // Each swing lasts longer than the one before, and is weaker.
  const auto length = [=](int swing) { return static_cast<float>(swing + 1) / (count * (count + 1) / 2); };
  const auto target = [=](int swing) -> float {
    if (swing < 0 || swing == swings - 1) return 0;
    const float strength = 1 - static_cast<float>(std::max(swing - 1, 0)) / count;
    return swing % 2 == 0 ? strength : -Clamp01(elasticity) * strength;
  };
  return [=](float p) {
    // Takes finished swings off p until the rest lies in the current one. The last is never taken
    // off, so a time past 1 stays in it.
    int swing = 0;
    for (; swing < swings - 1 && p > length(swing); ++swing) p -= length(swing);
    return Lerp(target(swing - 1), target(swing), quadOut(p / length(swing)));
  };
}

}  // namespace Quillkit::Eases
