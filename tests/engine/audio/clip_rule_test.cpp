/*
 * Builds short tones with known faults and compares what the clip rule says of them, first on
 * waves in memory, then on encoded files through the content check. The expected texts follow from
 * the numbers given to Tone, so a change there changes them too.
 */
#include "engine/audio/clip_rule.h"

#include <numbers>

#include "engine/audio/register.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

constexpr int kSampleRate = 1000;

/// Five waves in a tenth of a second, at a quarter of full scale, lifted by the offset and begun at the phase.
Wave Tone(double offset = 0, double phase = 0, double scale = 0.25) {
  Wave wave{kSampleRate};
  // Runs to 100 inclusive: 20 samples make a wave, so the last sample is again where the first
  // was. Phase 1 gives 0.25 * sin(1) = 0.21 at both ends.
  for (int i = 0; i <= 100; ++i) {
    const double level = offset + scale * std::sin(2 * std::numbers::pi * (i / 20.0) + phase);
    wave.samples.push_back(static_cast<std::int16_t>(std::clamp(level, -1.0, 1.0) * INT16_MAX));
  }
  return wave;
}

Wave Looping(Wave wave) {
  wave.samples.pop_back();  // a loop's last sample leads into its first, which comes next
  wave.loops = true;
  return wave;
}

TEST(ClipRuleTest, NamesEachFaultThatIsHeard) {
  struct Case {
    const char* what;
    Wave wave;
    std::vector<const char*> faults;
  };
  const Case cases[] = {
      {"at rest at both ends", Tone(), {}},
      {"a loop that runs on into its start", Looping(Tone(0, 1)), {}},
      {"begun mid-wave", Tone(0, 1), {"it starts at +0.21", "it ends at +0.21"}},
      {"offset", Tone(0.03), {"it is offset by +0.03", "it starts at +0.03", "it ends at +0.03"}},
      {"clipped", Tone(0, 0, 1.5), {"reach full scale"}},
      {"silent", Wave{kSampleRate, std::vector<std::int16_t>(100)}, {"it is silent"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = FaultsOfClip(c.wave);
    // Ends the test on a wrong count, as the loop below indexes both lists.
    ASSERT_EQ(faults.size(), c.faults.size()) << c.what << ": " << fmt::format("{}", fmt::join(faults, "; "));
    for (size_t i = 0; i < faults.size(); ++i) EXPECT_THAT(faults[i], HasSubstr(c.faults[i])) << c.what;
  }

  Wave jump = Looping(Tone());
  // A quarter of full scale next to a first sample of 0 is a jump of 0.25; neighbours within the
  // tone differ by less than 0.08.
  jump.samples.back() = INT16_MAX / 4;
  EXPECT_THAT(FaultsOfClip(jump), ElementsAre(HasSubstr("its end jumps 0.25")));
}

class ClipRuleContentTest : public EngineTest {
 protected:
  ClipRuleContentTest() { RegisterAudio(types()); }
};

TEST_F(ClipRuleContentTest, ChecksEveryWaveFileOfTheContent) {
  // This loop starts at +0.21, so it passes only if the loop mark survives the encoding.
  AddFile("sounds/hum.wav", EncodeWave(Looping(Tone(0, 1))));
  AddFile("sounds/knock.wav", EncodeWave(Tone()));
  EXPECT_THAT(CheckAllContent(content()), IsEmpty());

  AddFile("sounds/dolls/click.wav", EncodeWave(Tone(0, 1)));
  AddFile("sounds/broken.wav", "RIFF");
  EXPECT_THAT(CheckAllContent(content()),
              ElementsAre("sounds/broken.wav: it is not a whole WAV file of one 16-bit channel",
                          HasSubstr("sounds/dolls/click.wav: it starts at +0.21"),
                          HasSubstr("sounds/dolls/click.wav: it ends at +0.21")));
}

}  // namespace
}  // namespace Engine
