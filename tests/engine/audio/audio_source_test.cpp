/*
 * Checks audio sources against a mixer that plays nothing and keeps a map of the voices now
 * sounding, entered by Start and erased by Stop. The fixture hands that mixer to the AudioSystem
 * and keeps a pointer to its map, so a test can drive a source and read off what a device would be
 * playing. The pointer is good for as long as the system holds that mixer.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "support/engine_test.h"
#include "support/silent_wave.h"

namespace Engine {
namespace {

/// A voice that has been started and not stopped.
struct Heard {
  double fromSeconds = 0;
  VoiceSettings settings;
};

struct RecordingMixer : IMixer {
  void Start(VoiceId voice, const AudioClip&, double fromSeconds, const VoiceSettings& settings) override {
    voices[voice] = {fromSeconds, settings};
  }
  void Change(VoiceId voice, const VoiceSettings& settings) override { voices.at(voice).settings = settings; }
  // A voice stopped twice, or never started, erases nothing and fails the test here.
  void Stop(VoiceId voice) override { EXPECT_EQ(voices.erase(voice), 1u); }

  std::map<VoiceId, Heard> voices;
};

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    RegisterAudio(types());
    AddFile("second.wav", SilentWave(1));
    auto mixer = std::make_unique<RecordingMixer>();
    voices = &mixer->voices;
    Use<AudioSystem>().SetMixer(std::move(mixer));
  }

  AudioSource& Source(std::string_view fields = "") {
    // The fields go in before the clip, so they must end with a comma.
    const std::string json = fmt::format(R"({{"components": {{"AudioSource": {{{} "clip": "second"}}}}}})", fields);
    return Build(json).GetOrAddComponent<AudioSource>();
  }

  const Heard& onlyVoice() {
    EXPECT_EQ(voices->size(), 1u);
    // With no voice, at(0) throws and ends the test, where begin() of an empty map could not be
    // read.
    return voices->at(voices->empty() ? 0 : voices->begin()->first);
  }

  std::map<VoiceId, Heard>* voices;
};

// The clip lasts a second and pitch 2 halves it: still playing after 29 steps and over after 31,
// against 59 and 61 at pitch 1.
TEST_F(AudioSourceTest, LastsAsLongAsItsClipAtItsPitchWithoutADeviceAndWhateverTheTimeScale) {
  Use<AudioSystem>().SetMixer(nullptr);
  Time::SetTimeScale(0);
  AudioSource &muted = Source(R"("volume": 0,)"), &high = Source(R"("pitch": 2,)"),
              &looped = Source(R"("loop": true,)");
  EXPECT_TRUE(muted.isPlaying());

  Step(29);
  EXPECT_TRUE(high.isPlaying());
  Step(2);
  EXPECT_FALSE(high.isPlaying());
  Step(28);
  EXPECT_TRUE(muted.isPlaying());
  Step(2);
  EXPECT_FALSE(muted.isPlaying());

  EXPECT_TRUE(looped.isPlaying());
  // The looped source is just into its second round and now plays out the rest, ending between 0.9
  // and 1.1 seconds from here.
  looped.SetLoop(false);
  Wait(0.9f);
  EXPECT_TRUE(looped.isPlaying());
  Wait(0.2f);
  EXPECT_THAT(Use<AudioSystem>().playing(), testing::IsEmpty());
}

TEST_F(AudioSourceTest, PlayGoesOnAfterAPauseAndOtherwiseStartsAgain) {
  AudioSource& source = Source();
  Wait(0.5f);
  source.Pause();
  Wait(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(voices->empty());

  source.Play();
  EXPECT_NEAR(onlyVoice().fromSeconds, 0.5, 1e-4);
  source.Play();
  EXPECT_EQ(onlyVoice().fromSeconds, 0);
}

TEST_F(AudioSourceTest, SettingsReachTheVoiceAtOnceAndWithinRange) {
  AudioSource& source = Source(R"("volume": 7,)");
  EXPECT_EQ(onlyVoice().settings.volume, 1);
  // NaN passes through a plain std::clamp, as its comparisons are false; here it has to come out
  // as 0.
  source.SetVolume(NAN);
  source.SetPan(-3);
  source.SetPitch(1.5f);
  source.SetLoop(true);
  EXPECT_EQ(onlyVoice().settings, (VoiceSettings{0, -1, 1.5f, true}));
}

TEST_F(AudioSourceTest, DeactivationAndDestructionSilenceIt) {
  AudioSource& source = Source(R"("loop": true, "playOnCreation": false,)");
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.entity().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(voices->empty());

  source.SetPlayOnCreation(true);
  source.entity().SetActive(true);
  EXPECT_TRUE(onlyVoice().settings.loop);
  source.Destroy();
  Step(2);
  EXPECT_TRUE(voices->empty());
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(AudioSourceTest, APausedAppIsSilentAndGoesOnWhereItWas) {
  AudioSource& source = Source();
  Wait(0.25f);
  runtime.SetPaused(true);
  // The voice leaves the mixer while the source still counts as playing; a new voice then starts
  // at 0.25.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(voices->empty());
  runtime.SetPaused(false);
  EXPECT_NEAR(onlyVoice().fromSeconds, 0.25, 1e-4);
}

TEST_F(AudioSourceTest, TheEndOfAClipIsNotCutOff) {
  AudioSource& source = Source();
  Wait(1.1f);
  source.entity().Destroy();
  Step();
  // Had the end of the clip or the destruction called Stop, the voice would be gone from the map.
  EXPECT_EQ(voices->size(), 1u);
}

TEST_F(AudioSourceTest, ADamagedClipIsAContentError) {
  const std::string whole = SilentWave(1);
  // No bytes, no samples, cut short, one byte too many, and a wrong first byte.
  for (const std::string& bytes :
       {std::string(), SilentWave(0), whole.substr(0, 101), whole + "x", "X" + whole.substr(1)}) {
    AddFile("bad.wav", bytes);
    EXPECT_THROW(content().Load<AudioClip>("bad.wav"), ContentError);
  }
  EXPECT_FALSE(content().Load<AudioClip>("absent.wav"));
}

}  // namespace
}  // namespace Engine
