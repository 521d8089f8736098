/*
 * Listens to what the OpenAL mixer really puts out. One half plays an AudioSource through the
 * whole runtime into the library's wave file driver and reads the growing file back; the other
 * renders voices through a loopback straight into memory. The driver is chosen by environment
 * variables that must be set before the mixer is made, so those tests run in child processes and
 * report through their exit code.
 */
#include "platform/desktop/openal_mixer.h"

#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/entity.h"
#include "engine/scene/runtime.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

constexpr int kSampleRate = 44100;

/// One moment of the recording.
struct Frame {
  std::int16_t left = 0, right = 0;
};

// Samples peak at the given amplitude, so INT16_MAX is a wave at full scale.
Wave OneSecondOf(double hertz, double amplitude = 16000) {
  Wave wave{kSampleRate};
  for (int i = 0; i < kSampleRate; ++i) {
    wave.samples.push_back(
        static_cast<std::int16_t>(amplitude * std::sin(2 * std::numbers::pi * hertz * i / kSampleRate)));
  }
  return wave;
}

/// What has been recorded since the first sound.
std::vector<Frame> ReadRecording(const std::filesystem::path& file) {
  std::ostringstream stream;
  stream << std::ifstream(file, std::ios::binary).rdbuf();
  // The tag and its size take 8 bytes. The size is passed over because the file is still being
  // written; whatever follows counts as sound.
  const size_t chunk = stream.view().find("data");
  constexpr size_t kChunkHeaderBytes = 8;
  // The caller reads before the driver may have written anything, so a missing or short file is an
  // empty recording and no error.
  if (chunk == std::string::npos || stream.view().size() < chunk + kChunkHeaderBytes + sizeof(Frame)) return {};

  const std::string_view data = stream.view().substr(chunk + kChunkHeaderBytes);
  std::vector<Frame> frames(data.size() / sizeof(Frame));
  std::memcpy(frames.data(), data.data(), frames.size() * sizeof(Frame));
  // Drops the silence before the sound. Only the left side is looked at, which suits a sound
  // panned left; if nothing is louder than 100, no frames are left.
  frames.erase(frames.begin(), std::ranges::find_if(frames, [](Frame frame) { return std::abs(frame.left) > 100; }));
  return frames;
}

/// OpenAL reads its settings once for each process, so each test runs in a process of its own.
class OpenAlMixerDeathTest : public testing::Test {
 protected:
  // In this style the child runs the test program anew instead of going on from a fork, so no
  // OpenAL state is carried over.
  OpenAlMixerDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  static void ExpectToPassAlone(void (*test)()) {
    // Failed expectations in the child do not reach the parent. HasFailure() turns them into exit
    // code 1, which the parent then reports.
    EXPECT_EXIT((test(), std::exit(HasFailure())), testing::ExitedWithCode(0), "");
  }
};

void RecordLeftAndHigh() {
  const TemporaryFolder folder;
  const std::filesystem::path recording = folder.path() / "recording.wav", settings = folder.path() / "alsoft.conf";
  // The stream is a temporary, so the settings are on disk before the mixer reads them. Stereo and
  // int16 match the layout of Frame.
  std::ofstream(settings) << fmt::format("channels=stereo\nsample-type=int16\nfrequency={}\n[wave]\nfile={}\n",
                                         kSampleRate, recording.string());
  setenv("ALSOFT_CONF", settings.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  Runtime runtime;
  Use<AudioSystem>().SetMixer(MakeOpenAlMixer());
  auto& source = Entity::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip(MakeAsset<AudioClip>(OneSecondOf(400)));
  source.SetPan(-1);
  source.SetPitch(1.5f);
  source.Play();

  constexpr size_t kQuarterSecond = kSampleRate / 4;
  std::vector<Frame> frames;
  // The sound is recorded while it plays, so this tries again for up to 600 times 50 ms, or 30
  // seconds.
  for (int tries = 0; tries < 600 && frames.size() < kQuarterSecond; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    frames = ReadRecording(recording);
  }
  ASSERT_GE(frames.size(), kQuarterSecond);

  int loudestLeft = 0, loudestRight = 0, waves = 0;
  for (size_t i = 1; i < kQuarterSecond; ++i) {
    loudestLeft = std::max(loudestLeft, std::abs(frames[i].left));
    loudestRight = std::max(loudestRight, std::abs(frames[i].right));
    // Counts a wave each time the left side rises through zero.
    waves += frames[i - 1].left < 0 && frames[i].left >= 0;
  }
  EXPECT_GT(loudestLeft, 10 * loudestRight);
  // 400 hertz at pitch 1.5 gives 600 waves a second, so 150 in a quarter of one; 2 are allowed for
  // the cut ends.
  EXPECT_NEAR(waves, 600 / 4, 2);
}

TEST_F(OpenAlMixerDeathTest, ASoundPannedLeftAndPitchedUpIsRecordedSo) { ExpectToPassAlone(RecordLeftAndHigh); }

TEST_F(OpenAlMixerDeathTest, NoDeviceGivesNoMixer) {
  ExpectToPassAlone([] {
    // The recording driver has no device until it is given a file.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    EXPECT_EQ(MakeOpenAlMixer(), nullptr);
  });
}

/// The loudest sample of each channel, and of the two the larger.
float Loudest(const std::vector<float>& stereo) {
  float loudest = 0;
  for (float sample : stereo) loudest = std::max(loudest, std::abs(sample));
  return loudest;
}

TEST(OpenAlLoopbackTest, TenLoudVoicesTogetherStayWithinFullScale) {
  const auto loopback = OpenAlLoopback::Make(kSampleRate);
  ASSERT_NE(loopback, nullptr);
  const AudioClip clip(OneSecondOf(440, INT16_MAX));
  // The ten voices start together and in phase, so a plain sum would be ten times as loud as one.
  // The lower bound below keeps a nearly silent mix from passing.
  for (VoiceId voice = 1; voice <= 10; ++voice) loopback->mixer().Start(voice, clip, 0, {});
  const std::vector<float> mix = loopback->Render(kSampleRate / 2);
  EXPECT_GT(Loudest(mix), 0.5f);
  // A hair above 1 is rounding, which the device's own samples cannot hold.
  EXPECT_LE(Loudest(mix), 1.0001f);
}

TEST(OpenAlLoopbackTest, OneVoiceAloneComesOutAsItWentIn) {
  const auto loopback = OpenAlLoopback::Make(kSampleRate);
  ASSERT_NE(loopback, nullptr);
  const Wave wave = OneSecondOf(440, INT16_MAX / 2);
  loopback->mixer().Start(1, AudioClip(wave), 0, {});
  const std::vector<float> mix = loopback->Render(kSampleRate / 2);

  // Each ear gets the same share of it, at one gain from first to last, after what the mix waits to look ahead.
  std::vector<float> left;
  // The mix interleaves its channels: even places are left, odd ones right.
  for (size_t i = 0; i < mix.size(); i += 2) {
    EXPECT_NEAR(mix[i], mix[i + 1], 1e-4f) << i / 2;
    left.push_back(mix[i]);
  }
  // The wave peaks at 16383 of 32768, about 0.5, so this is the factor by which the mixer changed
  // it.
  const float gain = Loudest(left) / 0.5f;
  EXPECT_GT(gain, 0.5f);
  // The largest difference between the output and the scaled input, when the output comes the
  // given number of samples late.
  const auto error = [&](size_t delay) {
    float most = 0;
    for (size_t i = delay; i < left.size(); ++i) {
      most = std::max(most, std::abs(left[i] - gain * static_cast<float>(wave.samples[i - delay]) / 32768));
    }
    return most;
  };
  float least = 1;
  // The mixer's delay is not known, so the best match among 512 is taken. A gain that changed on
  // the way would leave a large error at all of them.
  for (size_t delay = 0; delay < 512; ++delay) least = std::min(least, error(delay));
  EXPECT_LT(least, 0.01f);
}

}  // namespace
}  // namespace Engine
