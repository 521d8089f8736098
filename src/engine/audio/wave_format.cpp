#include "engine/audio/wave_format.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from the file as they are.");

constexpr std::uint16_t kSampleBytes = sizeof(std::int16_t);

/// All that stands before the samples.
struct Header {
  char riff[4] = {'R', 'I', 'F', 'F'};
  std::uint32_t bytesAfterThis = 0;
  char waveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  std::uint32_t formatBytes = 16;
  std::uint16_t integerEncoding = 1;
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 0;
  std::uint32_t bytesPerSecond = 0;
  std::uint16_t bytesPerSample = kSampleBytes;
  std::uint16_t bitsPerSample = 8 * kSampleBytes;
  char data[4] = {'d', 'a', 't', 'a'};
  std::uint32_t dataBytes = 0;

  bool operator==(const Header&) const = default;
};
static_assert(sizeof(Header) == 44);

Header HeaderOf(const Wave& wave) {
  const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * kSampleBytes);
  const auto sampleRate = static_cast<std::uint32_t>(wave.sampleRate);
  return {.bytesAfterThis = static_cast<std::uint32_t>(sizeof(Header) - offsetof(Header, waveFormat)) + dataBytes,
          .sampleRate = sampleRate,
          .bytesPerSecond = sampleRate * kSampleBytes,
          .dataBytes = dataBytes};
}

}  // namespace

std::string EncodeWave(const Wave& wave) {
  const Header header = HeaderOf(wave);
  return std::string(reinterpret_cast<const char*>(&header), sizeof header)
      .append(reinterpret_cast<const char*>(wave.samples.data()), header.dataBytes);
}

std::optional<Wave> DecodeWave(std::string_view bytes) {
  Header header;
  if (bytes.size() <= sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  bytes.remove_prefix(sizeof header);

  Wave wave{static_cast<int>(header.sampleRate), std::vector<std::int16_t>(bytes.size() / kSampleBytes)};
  if (wave.sampleRate <= 0 || header != HeaderOf(wave) || header.dataBytes != bytes.size()) return std::nullopt;
  std::memcpy(wave.samples.data(), bytes.data(), bytes.size());
  return wave;
}

}  // namespace Engine
