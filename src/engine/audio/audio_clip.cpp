/*
 * Loads a clip from a WAV file: unreadable content gives null, while content that does not decode
 * throws.
 */
#include "engine/audio/audio_clip.h"

#include "engine/content/content.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Load(Content& content, std::string_view path) {
  const std::string file = path.ends_with(".wav") ? std::string(path) : fmt::format("{}.wav", path);
  const Option<std::string> bytes = content.Read(file);
  if (!bytes) return nullptr;
  std::optional<Wave> wave = DecodeWave(*bytes);
  if (!wave) throw ContentError(fmt::format("{}: it is not a whole WAV file of one 16-bit channel", file));
  return std::make_shared<AudioClip>(*std::move(wave));
}

AudioClip::AudioClip(Wave wave) : _wave(std::move(wave)) {
  // The length divides by the rate, and a looping source wraps its position by that length, so
  // neither may be zero.
  if (_wave.samples.empty() || _wave.sampleRate <= 0)
    throw ArgumentError("An audio clip needs samples and their rate.");
}

}  // namespace Engine
