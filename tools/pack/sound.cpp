#include "pack/sound.h"

#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>

#include "engine/audio/wave_format.h"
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
/// A clip that plays once fades in and out over this at its ends, so that it starts and stops at rest, without a
/// click, and a pop still begins at once.
constexpr double kEdgeFadeSeconds = 0.003;
/// Ends the voice that was given no length, which SoX would otherwise play for ever.
constexpr const char* kMaxVoiceSeconds = "60";

using Samples = std::vector<float>;

size_t SampleCount(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

float Amplitude(double decibels) { return static_cast<float>(std::pow(10, decibels / 20)); }

/// A descriptor that reads the samples. A pipe would break, and hide the reason, when SoX refuses its arguments.
int OpenAsFile(const Samples& samples) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
  if (!file || std::fwrite(samples.data(), sizeof(float), samples.size(), file.get()) != samples.size() ||
      std::fseek(file.get(), 0, SEEK_SET) != 0) {
    throw Error("cannot write a temporary file");
  }
  return dup(fileno(file.get()));
}

std::vector<std::string> SoxCommand(bool hasInput, const Effects& effects) {
  // The effect `vol 1` ends the file names, so no word of a recipe is taken for one. -R makes noise repeatable.
  std::vector<std::string> words = Split(
      fmt::format("sox -R -V1 -r {0} -c 1 {1} -r {0} -c 1 -t f32 - vol 1", kSampleRate, hasInput ? "-t f32 -" : "-n"));
  words.insert(words.end(), effects.begin(), effects.end());
  if (!hasInput) words.insert(words.end(), {"trim", "0", kMaxVoiceSeconds});
  return words;
}

/// Sends the samples, or endless silence if there are none, through the effects.
Samples RunSox(const Samples& input, const Effects& effects) {
  const std::vector<std::string> words = SoxCommand(!input.empty(), effects);
  std::vector<const char*> arguments;
  arguments.reserve(words.size() + 1);
  for (const std::string& word : words) arguments.push_back(word.c_str());
  arguments.push_back(nullptr);

  g_autoptr(GSubprocessLauncher) launcher = g_subprocess_launcher_new(
      static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE));
  if (!input.empty()) g_subprocess_launcher_take_stdin_fd(launcher, OpenAsFile(input));
  g_autoptr(GError) error = nullptr;
  g_autoptr(GSubprocess) sox = g_subprocess_launcher_spawnv(launcher, arguments.data(), &error);
  g_autoptr(GBytes) output = nullptr;
  g_autoptr(GBytes) complaint = nullptr;
  if (!sox || !g_subprocess_communicate(sox, nullptr, nullptr, &output, &complaint, &error)) {
    throw Error("{}", error->message);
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

/// An offset clicks as a clip starts over others, and takes the headroom of one side.
void RemoveOffset(Samples& samples) {
  double sum = 0;
  for (float sample : samples) sum += sample;
  const auto offset = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& sample : samples) sample -= offset;
}

/// Its first and last samples are nought.
void FadeEnds(Samples& samples) {
  const size_t length = std::min(SampleCount(kEdgeFadeSeconds), samples.size() / 2);
  for (size_t i = 0; i < length; ++i) {
    const auto gain = static_cast<float>(std::pow(std::sin(std::numbers::pi / 2 * i / length), 2));
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

Samples FoldIntoLoop(const Samples& samples, size_t length) {
  Samples loop(length);
  for (size_t i = 0; i < samples.size(); ++i) loop[i % length] += samples[i];
  return loop;
}

Engine::Wave ToWave(const Samples& samples) {
  Engine::Wave wave{kSampleRate};
  for (float sample : samples) wave.samples.push_back(static_cast<int16_t>(std::lround(sample * INT16_MAX)));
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
  const bool loops = recipe.loopSeconds > 0;
  if (loops) samples = FoldIntoLoop(samples, SampleCount(recipe.loopSeconds));
  RemoveOffset(samples);
  Normalize(samples, recipe.peakDecibels);
  if (!loops) {
    TrimSilence(samples, Amplitude(recipe.peakDecibels + kSilenceDecibels));
    RemoveOffset(samples);
    FadeEnds(samples);
    Normalize(samples, recipe.peakDecibels);
  }
  Engine::Wave wave = ToWave(samples);
  wave.loops = loops;
  return Engine::EncodeWave(wave);
}

}  // namespace Pack
