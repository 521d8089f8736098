// The one kind of WAV file that the packer writes. The packer compiles this too, so it needs nothing else of ours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One channel of sound.
struct Wave {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
  /// Made to be played round and round: its end runs on into its start. The file says so in a sampler chunk.
  bool loops = false;
};

std::string EncodeWave(const Wave& wave);

/// Empty unless the bytes are what EncodeWave gives for at least one sample.
std::optional<Wave> DecodeWave(std::string_view bytes);

}  // namespace Engine
