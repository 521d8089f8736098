/*
 * Reduces a particle colour setting to what its mode uses, and builds a readable diff from two
 * such copies. GetDiff compares the modes of the originals first, because copying turns
 * RandomColor into a plain colour and would hide that difference.
 */
#include "game/actions/triggered_action_exts.h"

#include "core/text.h"

namespace Vozira::TriggeredActionExts {
namespace {

using Mode = ParticleColor::Mode;

// Colours match within a tolerance, so rounding alone gives no diff line; gradients must be equal.
bool AreAlike(const Color& a, const Color& b) { return Approximately(a, b); }
bool AreAlike(const Gradient& a, const Gradient& b) { return a == b; }

}  // namespace

ParticleColor DeepCopy(const ParticleColor& setting) {
  switch (setting.mode) {
    case Mode::Color:
    case Mode::RandomColor: return setting.color;
    case Mode::Gradient: return setting.gradient;
    case Mode::TwoColors: return {setting.colorMin, setting.colorMax};
    case Mode::TwoGradients: return {setting.gradientMin, setting.gradientMax};
  }
  throw ExhaustiveMatchError(setting.mode);
}

std::vector<std::string> GetDiff(const ParticleColor& a, const ParticleColor& b) {
  if (a.mode != b.mode) return {FormatText("mode: {} -> {}", a.mode, b.mode)};

  // The fields that the mode does not use are equal in the copies.
  const ParticleColor from = DeepCopy(a);
  const ParticleColor to = DeepCopy(b);
  std::vector<std::string> lines;
  // Takes a pointer to member, so one lambda serves colours and gradients. Between two TwoColors
  // settings, a leftover gradient gives no line.
  const auto compare = [&](std::string_view name, auto field) {
    if (!AreAlike(from.*field, to.*field)) lines.push_back(FormatText("{}: {} -> {}", name, from.*field, to.*field));
  };
  compare("color", &ParticleColor::color);
  compare("colorMin", &ParticleColor::colorMin);
  compare("colorMax", &ParticleColor::colorMax);
  compare("gradient", &ParticleColor::gradient);
  compare("gradientMin", &ParticleColor::gradientMin);
  compare("gradientMax", &ParticleColor::gradientMax);
  return lines;
}

}  // namespace Vozira::TriggeredActionExts
