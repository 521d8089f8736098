#pragma once

#include <cmath>
#include <string>

#include "engine/audio/wave_format.h"

namespace Engine {

/// The bytes of a clip of this length, for `AddFile("sounds/pop.wav", SilentWave(0.5))`.
inline std::string SilentWave(double seconds) {
  constexpr int kSampleRate = 1000;
  return EncodeWave({kSampleRate, std::vector<std::int16_t>(std::lround(seconds * kSampleRate))});
}

}  // namespace Engine
