#include "pack/sound.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "pack/files.h"
#include "pack/words.h"

namespace Pack {
namespace {

constexpr int kSampleRate = 44100;
/// The mix goes into the master effects this quiet, so that no boost or echo among them clips.
constexpr double kHeadroomDecibels = -18;
/// Silence added for the master effects to ring out in.
constexpr double kRingOutSeconds = 2;
/// A sound ends where it stays this far below its peak.
constexpr double kSilenceDecibels = -54;
/// Ends the voice that was given no length, which SoX would otherwise play for ever.
constexpr const char* kMaxVoiceSeconds = "60";

using Samples = std::vector<float>;

size_t SampleCount(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

float Amplitude(double decibels) { return static_cast<float>(std::pow(10, decibels / 20)); }

/// Sends the samples, or endless silence if there are none, through the effects.
Samples RunSox(const Samples& input, const Effects& effects) {
  // The effect `vol 1` ends the file names, so no word of a recipe is taken for one. -R makes noise repeatable.
  std::vector<std::string> words = Split(fmt::format("sox -R -V1 -r {0} -c 1 {1} -r {0} -c 1 -t f32 - vol 1",
                                                     kSampleRate, input.empty() ? "-n" : "-t f32 -"));
  words.insert(words.end(), effects.begin(), effects.end());
  if (input.empty()) words.insert(words.end(), {"trim", "0", kMaxVoiceSeconds});
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());
  arguments.push_back(nullptr);

  constexpr int kPipes =
      G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE;
  g_autoptr(GError) error = nullptr;
  g_autoptr(GSubprocess) sox = g_subprocess_newv(arguments.data(), static_cast<GSubprocessFlags>(kPipes), &error);
  g_autoptr(GBytes) sent = g_bytes_new(input.data(), input.size() * sizeof(float));
  g_autoptr(GBytes) output = nullptr;
  g_autoptr(GBytes) complaint = nullptr;
  if (!sox || !g_subprocess_communicate(sox, sent, nullptr, &output, &complaint, &error)) {
    throw Error("`{}`: {}", fmt::join(effects, " "), error->message);
  }

  gsize size = 0;
  if (!g_subprocess_get_successful(sox)) {
    const auto* start = static_cast<const char*>(g_bytes_get_data(complaint, &size));
    const std::string_view text(start, size);
    throw Error("`{}`: {}", fmt::join(effects, " "), text.substr(0, text.find('\n')));
  }
  const auto* samples = static_cast<const float*>(g_bytes_get_data(output, &size));
  return {samples, samples + size / sizeof(float)};
}

Samples Mix(const std::vector<SoundRecipe::Voice>& voices) {
  std::map<Effects, Samples> played;
  Samples mix;
  for (const SoundRecipe::Voice& voice : voices) {
    Samples& samples = played[voice.effects];
    if (samples.empty()) samples = RunSox({}, voice.effects);
    const size_t start = SampleCount(voice.startSeconds);
    mix.resize(std::max(mix.size(), start + samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) mix[start + i] += samples[i];
  }
  return mix;
}

void Normalize(Samples& samples, double peakDecibels) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  if (peak == 0) throw Error("it is silent");
  const float gain = Amplitude(peakDecibels) / peak;
  for (float& sample : samples) sample *= gain;
}

void TrimSilence(Samples& samples, float threshold) {
  while (!samples.empty() && std::abs(samples.back()) < threshold) samples.pop_back();
}

Samples FoldIntoLoop(const Samples& samples, size_t length) {
  Samples loop(length);
  for (size_t i = 0; i < samples.size(); ++i) loop[i % length] += samples[i];
  return loop;
}

std::string EncodeWave(const Samples& samples) {
  constexpr int kSampleBytes = 2;
  constexpr int kFormatBytes = 16;
  constexpr int kHeaderBytesAfterSize = 36;
  constexpr int kIntegerFormat = 1;
  constexpr int kChannels = 1;

  std::string wave;
  const auto append = [&](int64_t number, int bytes) {
    for (int i = 0; i < bytes; ++i) wave.push_back(static_cast<char>(number >> (8 * i)));
  };
  const int64_t dataBytes = std::ssize(samples) * kSampleBytes;
  wave += "RIFF";
  append(kHeaderBytesAfterSize + dataBytes, 4);
  wave += "WAVEfmt ";
  append(kFormatBytes, 4);
  append(kIntegerFormat, 2);
  append(kChannels, 2);
  append(kSampleRate, 4);
  append(kSampleRate * kSampleBytes, 4);
  append(kSampleBytes, 2);
  append(8 * kSampleBytes, 2);
  wave += "data";
  append(dataBytes, 4);
  for (float sample : samples) append(std::lround(sample * INT16_MAX), kSampleBytes);
  return wave;
}

}  // namespace

std::string RenderSound(const SoundRecipe& recipe) {
  Samples samples = Mix(recipe.voices);
  Normalize(samples, kHeadroomDecibels);
  if (!recipe.master.empty()) {
    samples.resize(samples.size() + SampleCount(kRingOutSeconds));
    samples = RunSox(samples, recipe.master);
  }
  if (recipe.loopSeconds > 0) samples = FoldIntoLoop(samples, SampleCount(recipe.loopSeconds));
  Normalize(samples, recipe.peakDecibels);
  if (recipe.loopSeconds == 0) TrimSilence(samples, Amplitude(recipe.peakDecibels + kSilenceDecibels));
  return EncodeWave(samples);
}

}  // namespace Pack
