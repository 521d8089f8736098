#pragma once

#include <span>

#include "engine/audio/wave_format.h"
#include "engine/content/asset.h"

namespace Engine {

/// A sound or a piece of music, in memory. Its path is that of a packed recipe: "sounds/pop.wav".
class AudioClip final : public Asset {
 public:
  /// The path may leave out ".wav".
  static std::shared_ptr<AudioClip> Load(Content& content, std::string_view path);

  /// Throws for a wave without length.
  explicit AudioClip(Wave wave);

  std::span<const std::int16_t> samples() const { return _wave.samples; }
  int sampleRate() const { return _wave.sampleRate; }
  /// In seconds, at pitch 1.
  float length() const { return static_cast<float>(samples().size()) / static_cast<float>(sampleRate()); }

 private:
  Wave _wave;
};

}  // namespace Engine
