/*
 * Plays sounds at one entity, the radio, and checks what its audio source does as the radio moves,
 * goes inactive or is destroyed. Create turns a bit of JSON into a container and asks the manager
 * for a control, while source() reads the outcome back from the radio itself. Time passes through
 * Step and Wait, so the tests look at the source after one of them.
 */
#include "game/world/audio_manager.h"
#include "engine/content/fields.h"

#include "engine/audio/audio_source.h"
#include "support/game_test.h"
#include "support/loose_bundles.h"
#include "support/silent_wave.h"

namespace Vozira {
namespace {

/// The view runs from x = -8 to 8, and the clip lasts a second.
class AudioManagerTest : public GameTest {
 protected:
  void SetUp() override {
    platform.screen().SetSize({1600, 1000});
    AddFile("hum.wav", SilentWave(1));
    Load();
    manager = managers().AddComponent<AudioManager>();
    manager->Initialize(LooseBundles::Install(), camera);
    radio = Entity::Create("Radio");
  }

  std::shared_ptr<IAudioTrackControl> Create(std::string_view range = "null", std::string_view clip = "hum.wav") {
    AudioContainer container;
    // `range` goes in unquoted, so that "null" is a JSON null and a range is an object; `clip`
    // gets its quotes here. Doubled braces are how fmt writes a single one.
    StoredValue::Parse(fmt::format(R"({{"_sound": "{}", "_volume": 0.5, "_rangeSettings": {}}})", clip, range))
        .Read(container);
    return manager->CreateAudio(radio->transform(), container);
  }

  AudioSource& source() const { return *radio->GetComponents<AudioSource>().back(); }

  Handle<AudioManager> manager;
  Handle<Entity> radio;
};

TEST_F(AudioManagerTest, VolumeAndPanFollowThePlaceInTheView) {
  struct Case {
    Vector2 at;
    std::string range;
    float volume;
    float pan;
  };
  const std::string fading =
      R"({"type": "AudioRangeDistance", "_distanceFromCenter": 5, "_overrideFadeOutDistance": 4})";
  // The volume of 0.5 falls by a fifth from the middle to the edge, so x = -4 gives 0.45. Past the
  // edge the 0.4 fades out over 4.8: 11.2 is 3.2 out, which leaves a third. With `fading` the edge
  // is at 5 and the fade is 4 long, so 7.5 leaves 0.4 * 1.5 / 4 = 0.15. A multiplier of 2 puts the
  // edge at 16, and 8 is halfway.
  for (const Case& c :
       std::vector<Case>{{{0, 0}, "null", 0.5f, 0},
                         {{-4, 0}, "null", 0.45f, -0.2f},
                         {{-8, 0}, "null", 0.4f, -0.4f},
                         {{11.2, 0}, "null", 0.4f / 3, 0.4f},
                         {{13, 0}, "null", 0, 0.4f},
                         {{4, 5.1}, "null", 0, 0},
                         {{4, -5.1}, "null", 0, 0},
                         {{5, 0}, fading, 0.4f, 0.4f},
                         {{7.5, 0}, fading, 0.15f, 0.4f},
                         {{8, 0}, R"({"type": "AudioRangeMultiplier", "_distanceMultiplier": 2})", 0.45f, 0.2f}}) {
    // The rounds add their loops to the same radio, so source() has to take the last one.
    Create(c.range)->PlayLoop();
    radio->transform().SetPosition({c.at, 0});
    Step();
    EXPECT_NEAR(source().volume(), c.volume, 1e-4) << ToText(c.at) << c.range;
    EXPECT_NEAR(source().pan(), c.pan, 1e-4) << ToText(c.at) << c.range;
  }
}

// A range in world units fades over its own distance in world units too, however wide the screen is: running water is
// heard in its own room and not next door, on a square screen as on a wide one.
TEST_F(AudioManagerTest, ARangeInUnitsFadesOverUnitsOnEveryScreen) {
  const auto shower =
      Create(R"({"type": "AudioRangeDistance", "_distanceFromCenter": 3, "_overrideFadeOutDistance": 4})");
  shower->PlayLoop();
  for (const Vector2& screen : {Vector2(1000, 1000), Vector2(1600, 1000), Vector2(2400, 1000)}) {
    platform.screen().SetSize(screen);
    // At 5, half of the fade is over: 0.4 * (1 - 2 / 4) = 0.2. The view's own edge is at 5, 8 and
    // 12 on the three screens and must not change that.
    for (const auto& [x, volume] : {std::pair{3.f, 0.4f}, {5.f, 0.2f}, {6.f, 0.1f}, {7.f, 0.f}, {9.f, 0.f}}) {
      radio->transform().SetPosition({x, 0, 0});
      Step();
      EXPECT_NEAR(source().volume(), volume, 1e-4) << "at " << x << " on a screen of " << ToText(screen);
    }
  }
}

TEST_F(AudioManagerTest, ALoopComesBackWithItsEntityUnlessItWasStopped) {
  const auto hum = Create();
  hum->PlayLoop();
  for (const bool playsAgain : {true, false}) {
    radio->SetActive(false);
    Step(2);
    // This comes while the entity is inactive, so it has to cancel the return and not just the
    // sound.
    if (!playsAgain) hum->StopAudio();
    radio->SetActive(true);
    Step();
    EXPECT_EQ(source().isPlaying(), playsAgain);
  }
}

TEST_F(AudioManagerTest, ASoundThatNobodyKeepsPlaysOutAndLeavesNoSourceBehind) {
  const auto kept = Create();
  kept->PlayOnce();
  const Task<> silence = kept->WaitUntilSilent();
  Create()->PlayOnce();
  Wait(0.9f);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FALSE(silence.isDone());
  Wait(0.2f);
  EXPECT_TRUE(silence.isDone());
  EXPECT_EQ(radio->GetComponents<AudioSource>().size(), 1u);

  kept->PlayLoop();
  radio->DestroyNow();
  Step();
  kept->PlayOnce();
  // A count of 1 means that the manager has let go of the control, and that PlayOnce on a
  // destroyed entity did not make it take hold again.
  EXPECT_EQ(kept.use_count(), 1);
}

TEST_F(AudioManagerTest, AMissingClipGivesNoSound) {
  EXPECT_EQ(Create("null", "nothing.wav"), nullptr);
  EXPECT_THAT(log.TakeErrors(), testing::SizeIs(1));
}

TEST_F(AudioManagerTest, AmbientSoundStartsOnceAndIgnoresTheCamera) {
  radio = Build(R"({"position": [90, 90], "components":
    {"AudioContainerPlayer": {"_ambientAudio": {"_sound": "hum.wav", "_volume": 0.3}, "_loop": true}}})");
  // Twice the clip's length, so what still plays afterwards must be looping.
  Wait(2);
  radio->SetActive(false);
  radio->SetActive(true);
  Step();
  EXPECT_EQ(radio->GetComponents<AudioSource>().size(), 1u);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_EQ(source().volume(), 0.3f);
}

}  // namespace
}  // namespace Vozira
