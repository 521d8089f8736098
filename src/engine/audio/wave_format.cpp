/*
 * Turns a Wave into the bytes of a WAV file and back. Both directions derive the header and the
 * loop chunk from the Wave itself: encoding writes them, and decoding compares them with what it
 * has read, so any other field value or chunk is refused. The two structs are copied as raw bytes,
 * so the order and size of their members are the file's layout.
 */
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

/// The sampler chunk after the samples of a loop, with the whole clip as its one loop.
struct LoopChunk {
  char smpl[4] = {'s', 'm', 'p', 'l'};
  std::uint32_t bytesAfterThis = sizeof(LoopChunk) - 8;
  std::uint32_t manufacturer = 0, product = 0;
  std::uint32_t nanosecondsPerSample = 0;
  std::uint32_t unityNote = 60, pitchFraction = 0, smpteFormat = 0, smpteOffset = 0;
  std::uint32_t loopCount = 1, samplerBytes = 0;
  std::uint32_t cuePoint = 0, loopType = 0, loopStart = 0, loopEnd = 0, loopFraction = 0, playCount = 0;

  bool operator==(const LoopChunk&) const = default;
};
static_assert(sizeof(LoopChunk) == 68);

Header HeaderOf(const Wave& wave) {
  const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * kSampleBytes);
  const auto sampleRate = static_cast<std::uint32_t>(wave.sampleRate);
  const auto loopBytes = static_cast<std::uint32_t>(wave.loops ? sizeof(LoopChunk) : 0);
  // The size counts what follows its own field, 36 bytes of header and then the rest: 100 samples
  // give 36 + 200 = 236, and 304 with a loop chunk.
  return {.bytesAfterThis =
              static_cast<std::uint32_t>(sizeof(Header) - offsetof(Header, waveFormat)) + dataBytes + loopBytes,
          .sampleRate = sampleRate,
          .bytesPerSecond = sampleRate * kSampleBytes,
          .dataBytes = dataBytes};
}

LoopChunk LoopChunkOf(const Wave& wave) {
  // Needs a sample rate above zero and at least one sample, which DecodeWave makes sure of before
  // it calls this. A rate of 44100 gives 22675, cut to a whole number, and the loop's end is the
  // index of the last sample.
  return {.nanosecondsPerSample = static_cast<std::uint32_t>(1'000'000'000 / wave.sampleRate),
          .loopEnd = static_cast<std::uint32_t>(wave.samples.size() - 1)};
}

}  // namespace

std::string EncodeWave(const Wave& wave) {
  const Header header = HeaderOf(wave);
  std::string bytes = std::string(reinterpret_cast<const char*>(&header), sizeof header)
                          .append(reinterpret_cast<const char*>(wave.samples.data()), header.dataBytes);
  if (wave.loops) {
    const LoopChunk loop = LoopChunkOf(wave);
    bytes.append(reinterpret_cast<const char*>(&loop), sizeof loop);
  }
  return bytes;
}

std::optional<Wave> DecodeWave(std::string_view bytes) {
  Header header;
  if (bytes.size() <= sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  bytes.remove_prefix(sizeof header);

  // Comes before the samples are allocated, so a damaged length cannot ask for more memory than
  // the file has bytes.
  if (header.dataBytes > bytes.size() || header.dataBytes % kSampleBytes != 0) return std::nullopt;
  Wave wave{static_cast<int>(header.sampleRate), std::vector<std::int16_t>(header.dataBytes / kSampleBytes)};
  std::memcpy(wave.samples.data(), bytes.data(), header.dataBytes);
  bytes.remove_prefix(header.dataBytes);
  // Anything after the samples counts as a loop for now. The header must then include the chunk's
  // 68 bytes in its size, and the chunk must match in full.
  wave.loops = !bytes.empty();
  if (wave.sampleRate <= 0 || wave.samples.empty() || header != HeaderOf(wave)) return std::nullopt;
  if (wave.loops) {
    LoopChunk loop;
    if (bytes.size() != sizeof loop) return std::nullopt;
    std::memcpy(&loop, bytes.data(), sizeof loop);
    if (loop != LoopChunkOf(wave)) return std::nullopt;
  }
  return wave;
}

}  // namespace Engine
