#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace Engine {

/// Plays through the system's sound device. Null when there is none, which is no error.
std::unique_ptr<IMixer> MakeOpenAlMixer();

/// The same mixer on OpenAL's loopback device, which renders into memory when asked and needs no sound card: what
/// the mix sends to the speakers, to be measured.
class OpenAlLoopback {
 public:
  /// Stereo at this rate, in floats, so that what passes full scale is seen and not clipped. Null without OpenAL Soft.
  static std::unique_ptr<OpenAlLoopback> Make(int sampleRate);

  IMixer& mixer() { return *_mixer; }
  /// The next frames of the mix, left and right by turns.
  std::vector<float> Render(std::size_t frames) { return _render(frames); }

 private:
  OpenAlLoopback(std::unique_ptr<IMixer> mixer, std::function<std::vector<float>(std::size_t)> render)
      : _mixer(std::move(mixer)), _render(std::move(render)) {}

  std::unique_ptr<IMixer> _mixer;
  std::function<std::vector<float>(std::size_t)> _render;
};

}  // namespace Engine
