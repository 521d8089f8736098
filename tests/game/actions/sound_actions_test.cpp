/*
 * Runs sound actions on a stage object and checks the audio sources they create, where these are
 * and how long a run is held up. One silent sound of a second serves all tests, so a run that
 * waits for its sound takes about a second. Run plays a plain list, RunAt a list with a target,
 * and the options passed with them make a run immediate or let it overlap an earlier one.
 */
#include "effect_test.h"
#include "engine/audio/audio_source.h"
#include "support/silent_wave.h"

namespace Vozira {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class SoundActionsTest : public EffectTest {
 protected:
  SoundActionsTest() {
    AddFile("bell.wav", SilentWave(1));
    // At a pitch between 0.99 and 1.01 the one-second wave lasts about 0.99 to 1.01 s, which the
    // tolerance of 0.06 in the tests covers.
    AddFile("bell.json", R"({"type": "AudioContainer", "_sound": "bell.wav", "_minPitch": 0.99, "_maxPitch": 1.01})");
  }

  std::vector<AudioSource*> sources() const { return scene().FindComponents<AudioSource>(); }
};

TEST_F(SoundActionsTest, PlaySoundIsSilentInARestoreAndKeepsItsFirstPitch) {
  Stage(R"({"plain": [[{"type": "PlaySound", "_container": "bell", "_audioTransform": "."}]]})");
  SecondsOf(Run(0, kImmediate));
  EXPECT_THAT(sources(), IsEmpty());

  EXPECT_NEAR(SecondsOf(Run(0)), 1, 0.06);
  const float pitch = Get<AudioSource>().pitch();
  EXPECT_NEAR(SecondsOf(Run(0)), 1, 0.06);
  ASSERT_THAT(sources(), SizeIs(1));
  // The pitch is drawn from a range, so an equal value after the second run means that the source
  // was reused and not drawn for again.
  EXPECT_EQ(Get<AudioSource>().pitch(), pitch);
}

// A sound that fails for want of the place it plays at is named by what it plays.
TEST_F(SoundActionsTest, AFailureNamesTheSound) {
  Stage(R"({"plain": [[{"type": "PlaySound", "_container": "bell", "_audioTransform": "Speaker"}]],
            "targeted": [[{"type": "PlaySoundAt", "_container": "bell"}]]})",
        R"("BoxCollider": {})", R"({"Speaker": {}})");
  Entity& speaker = *stage->Find("Speaker");
  // Taken while the speaker still exists. After DestroyNow the target refers to an object that is
  // gone, which is what PlaySoundAt must cope with.
  const ActionTarget gone = speaker.transform();
  speaker.DestroyNow();
  SecondsOf(Run(0));
  SecondsOf(RunAt(gone, 0));
  const std::string message = "Exception while running 0th action {}! object: bell.";
  // Each failure logs two errors: the line that names the action and the sound, then the cause,
  // which is left unchecked here.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(FormatText(message, "PlaySound")), _,
                                            HasSubstr(FormatText(message, "PlaySoundAt")), _));
}

TEST_F(SoundActionsTest, ASecondRunCutsOffTheFirstAndFollowsItsTarget) {
  Stage(R"({"targeted": [[{"type": "PlaySoundAt", "_container": "bell", "_copyPositionOnly": true}]]})");
  // Overlapping runs are allowed here, as otherwise the second would be refused while the first
  // plays.
  const Task<bool> first = RunAt(stage->transform(), 0, kOverlapping);
  Wait(0.3f);
  const Task<bool> second = RunAt(stage->transform(), 0, kOverlapping);
  // Moved after the sound began, so a pan to the left shows that the source follows the stage.
  stage->transform().SetPosition({-4, 0, 0});
  Step(2);
  EXPECT_TRUE(first.isDone());
  EXPECT_FALSE(second.isDone());
  ASSERT_THAT(sources(), SizeIs(1));
  EXPECT_LT(Get<AudioSource>().pan(), -0.1);

  SecondsOf(RunAt(stage->transform(), 0, kImmediate));
  // Nearly the whole second was still to play, so the immediate run must have cut the sound off.
  EXPECT_LT(SecondsOf(second), 0.05);
}

TEST_F(SoundActionsTest, ASoundAtAPointStaysThereAndLeavesNothingBehind) {
  Stage(R"({"targeted": [[{"type": "PlayRandomSoundAt", "_containers": ["bell"], "_copyPositionOnly": true}],
                         [{"type": "PlaySoundAtPosition", "_container": "bell", "_copyPositionFrom": "."}],
                         [{"type": "PlayRandomSoundAtPosition", "_containers": ["bell"], "_copyPositionFrom": "."}]]})");
  const std::size_t rootCount = scene().roots().size();
  for (int list = 0; list < 3; ++list) {
    stage->transform().SetPosition({2, 1, 0});
    const Task<bool> run = RunAt(stage->transform(), list);
    // The stage moves on at once, but the sound has to stay at (2, 1, 0), where the stage was when
    // the run started.
    stage->transform().SetPosition({5, 1, 0});
    ASSERT_THAT(sources(), SizeIs(1));
    EXPECT_EQ(sources()[0]->transform().position(), Vector3(2, 1, 0));
    EXPECT_NEAR(SecondsOf(run), 1, 0.06);
    // The object made to carry the sound is gone again when the run ends, so the scene is back to
    // its former number of roots.
    EXPECT_THAT(scene().roots(), SizeIs(rootCount));
  }
}

}  // namespace
}  // namespace Vozira
