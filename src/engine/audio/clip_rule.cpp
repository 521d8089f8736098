#include "engine/audio/clip_rule.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content.h"

namespace Engine {
namespace {

/// A hundredth of full scale: the least that is heard as a click or that eats into the headroom.
constexpr double kRest = 0.01;
/// A loop's seam clicks when it jumps more than this many times as far as all but the thousandth largest steps do.
constexpr double kMostSeamSteps = 2;

double Level(std::int16_t sample) { return sample / 32768.0; }

/// The step between neighbours that only the largest thousandth of them pass.
double TypicalStep(const std::vector<std::int16_t>& samples) {
  std::vector<double> steps;
  steps.reserve(samples.size());
  for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(Level(samples[i]) - Level(samples[i - 1])));
  if (steps.empty()) return 0;
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(0.999 * static_cast<double>(steps.size() - 1));
  std::ranges::nth_element(steps, at);
  return *at;
}

}  // namespace

std::vector<std::string> FaultsOfClip(const Wave& wave) {
  const std::vector<std::int16_t>& samples = wave.samples;
  std::vector<std::string> faults;
  if (samples.empty() || std::ranges::all_of(samples, [](std::int16_t sample) { return sample == 0; })) {
    return {"it is silent"};
  }
  const auto atFullScale =
      std::ranges::count_if(samples, [](std::int16_t sample) { return sample >= INT16_MAX || sample <= -INT16_MAX; });
  if (atFullScale > 0) faults.push_back(fmt::format("{} samples reach full scale", atFullScale));

  double sum = 0;
  for (std::int16_t sample : samples) sum += Level(sample);
  if (const double offset = sum / static_cast<double>(samples.size()); std::abs(offset) > kRest) {
    faults.push_back(fmt::format("it is offset by {:+.4f}", offset));
  }

  const double first = Level(samples.front()), last = Level(samples.back());
  if (wave.loops) {
    if (const double seam = std::abs(last - first), step = TypicalStep(samples); seam > kMostSeamSteps * step) {
      faults.push_back(fmt::format("its end jumps {:.4f} into its start, where its steps are {:.4f}", seam, step));
    }
  } else {
    if (std::abs(first) > kRest) faults.push_back(fmt::format("it starts at {:+.4f}", first));
    if (std::abs(last) > kRest) faults.push_back(fmt::format("it ends at {:+.4f}", last));
  }
  return faults;
}

std::vector<std::string> ClipRule::Check(Content& content) const {
  std::vector<std::string> mistakes;
  for (const std::string& path : content.List("")) {
    if (!path.ends_with(".wav")) continue;
    const std::optional<Wave> wave = DecodeWave(*content.Read(path));
    if (!wave) {
      mistakes.push_back(fmt::format("{}: it is not a whole WAV file of one 16-bit channel", path));
      continue;
    }
    for (const std::string& fault : FaultsOfClip(*wave)) mistakes.push_back(fmt::format("{}: {}", path, fault));
  }
  return mistakes;
}

}  // namespace Engine
