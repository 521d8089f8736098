/*
 * Runs action lists that start a clip, tween or timeline on a bare entity, and checks how long
 * each run lasts and where the entity's x ends. The movers go from 0 to 4 in one second, so x also
 * tells how far a motion has come: 2.8 is a share of 0.7. Stage builds a new entity and so puts x
 * back to 0, while runs on the same stage carry on from where the last one left it. Sounds and
 * animator parameters are read from their components after stepping.
 */
#include "effect_test.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "support/silent_wave.h"
#include "toolkit/register.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MotionActionsTest : public EffectTest {
 protected:
  // Each moves the stage from x = 0 to 4 in a second.
  static constexpr std::string_view kTween = R"("TweenAnimation": {"endValue": [4, 0, 0], "ease": "Linear"})";
  static constexpr std::string_view kClip = R"("ClipPlayer": {"clip": {"tracks": {"position.x": [[0, 0], [1, 4]]}}})";
  static constexpr std::string_view kTimeline = R"("SwayTweenManagerV2": {"_timeline": [
      {"type": "LocalPosition", "_target": ".", "_start": [0, 0, 0], "_end": [4, 0, 0], "_duration": 1}]})";

  // The toolkit's types have to be known before Stage builds an entity that names them.
  MotionActionsTest() { RegisterToolkit(types()); }

  float x() const { return stage->transform().position().x; }
};

TEST_F(MotionActionsTest, ARunLastsAsLongAsItsMotionAndSomeSkipItInARestore) {
  struct Case {
    std::string_view action;
    std::string_view mover;
    bool skips;
  };
  // `skips` tells whether an immediate run puts the entity at the end of the motion at once.
  for (const Case& c : std::vector<Case>{
           {R"("AnimationAction", "_animation": ".")", kClip, true},
           {R"("TriggeredAnimation", "animation": ".")", kClip, false},
           {R"("TriggeredTweenManagerV2", "_tweenManager": ".")", kTimeline, true},
           {R"("RunTweenManagerV2Action", "_tweenManager": ".", "_action": "ResumeForwards")", kTimeline, true},
           {R"("TriggeredGlide", "tweenAnimation": ".")", kTween, false}}) {
    SCOPED_TRACE(c.action);
    const std::string lists = fmt::format(R"({{"plain": [[{{"type": {}}}]]}})", c.action);
    Stage(lists, c.mover);
    EXPECT_NEAR(SecondsOf(Run(0)), 1, 0.06);
    EXPECT_EQ(x(), 4);

    Stage(lists, c.mover);
    // An immediate run is over at once in either case; where the motion is not skipped, it plays
    // on by itself and still arrives within the wait below.
    EXPECT_TRUE(Run(0, kImmediate).isDone());
    EXPECT_EQ(x(), c.skips ? 4 : 0);
    Wait(1.1f);
    EXPECT_EQ(x(), 4);

    Stage(lists, c.mover);
    const Task<bool> orphan = Run(0);
    // With its entity gone, the motion can never report its end. The run has to finish within
    // three frames all the same, or whatever awaits it would hang.
    stage->Destroy();
    EXPECT_LT(SecondsOf(orphan), 0.06);
  }
}

TEST_F(MotionActionsTest, APingPongOpensClosesAndOpensAfterItsDelays) {
  Stage(R"({"plain": [[{"type": "TriggeredGlide", "glideType": "PingPong", "tweenAnimation": ".",
                        "backwardDelay": 0.5}]]})",
        kTween);
  for (const bool opens : {true, false, true}) {
    // The delay counts for the way back alone: 0.5 + 1 = 1.5 seconds to close, 1 second to open.
    EXPECT_NEAR(SecondsOf(Run(0)), opens ? 1 : 1.5, 0.08);
    EXPECT_EQ(x(), opens ? 4 : 0);
  }
}

TEST_F(MotionActionsTest, ATwoStateClipRunsToItsOtherEndAndChimesOnlyWhenItPassesTheShareItsWay) {
  AddFile("open.wav", SilentWave(0.1));
  AddFile("shut.wav", SilentWave(0.1));
  Stage(R"({"plain": [[{"type": "TriggeredTwoStateAnimation", "_animation": ".", "_soundShare": 0.5,
                        "_openingSound": {"_sound": "open.wav"}, "_closingSound": {"_sound": "shut.wav"}}]]})",
        std::string(kClip) + R"(, "OptiTwoStateAnimation": {"m_Animation": "."})");
  // The sounds that play at some moment of the next `seconds`.
  const auto heardWithin = [this](float seconds) {
    std::set<std::string> clips;
    // Looks once after each frame, so a sound has to outlast a frame to be noticed; 0.1 seconds is
    // about six. The call also moves the clip on by `seconds`.
    for (float time = 0; time < seconds; time += kFrameSeconds) {
      Step();
      for (const AudioSource* source : scene().FindComponents<AudioSource>()) {
        if (source->isPlaying()) clips.insert(source->clip()->name());
      }
    }
    return clips;
  };

  // The run does not wait for the clip, unlike the runs of the other motions here.
  EXPECT_TRUE(Run(0).isDone());
  // The share of 0.5 is reached at half a second: silence up to 0.45, then the chime within the
  // next 0.1.
  EXPECT_THAT(heardWithin(0.45f), IsEmpty());
  EXPECT_THAT(heardWithin(0.1f), ElementsAre("open"));
  Wait(0.5f);
  EXPECT_NEAR(x(), 4, 0.01f);

  // Turned round before it is half shut, and round again: neither way passes the share.
  EXPECT_TRUE(Run(0).isDone());
  EXPECT_THAT(heardWithin(0.3f), IsEmpty());
  // 0.3 seconds back from 4 is 4 - 1.2 = 2.8, a share of 0.7 and still above the half.
  EXPECT_NEAR(x(), 2.8f, 0.1f);
  EXPECT_TRUE(Run(0).isDone());
  EXPECT_THAT(heardWithin(1), IsEmpty());
  EXPECT_NEAR(x(), 4, 0.01f);

  EXPECT_TRUE(Run(0).isDone());
  EXPECT_THAT(heardWithin(1.1f), ElementsAre("shut"));
  EXPECT_EQ(x(), 0);
  // An immediate run puts the clip at its open end without a chime, though it skips past the
  // share.
  EXPECT_TRUE(Run(0, kImmediate).isDone());
  EXPECT_NEAR(x(), 4, 0.01f);
  EXPECT_THAT(heardWithin(0.2f), IsEmpty());
}

TEST_F(MotionActionsTest, AGlideEndsWhenItIsThereAlreadyOrAnotherTakesItsTween) {
  Stage(R"({"plain": [[{"type": "TriggeredGlide", "tweenAnimation": "."}],
                      [{"type": "TriggeredGlide", "glideType": "PlayBackward", "tweenAnimation": "."}]]})",
        kTween);
  // The tween is at its start already, so there is nothing to play backwards and the run must not
  // wait for an end that never comes.
  EXPECT_LT(SecondsOf(Run(1)), 0.06);

  const Task<bool> displaced = Run(0);
  Wait(0.5f);
  const Task<bool> back = Run(1);
  // These frames belong to the way back as well and shorten what is measured next; the tolerance
  // there allows for them.
  EXPECT_LT(SecondsOf(displaced), 0.04);
  // Half of the way was done, so the way back takes half a second and not a whole one.
  EXPECT_NEAR(SecondsOf(back), 0.5, 0.06);
  EXPECT_EQ(x(), 0);

  // A glide type is given by its name; a number is refused when the entity is built.
  EXPECT_THROW(Stage(R"({"plain": [[{"type": "TriggeredGlide", "glideType": 0, "tweenAnimation": "."}]]})", kTween),
               ContentError);
}

TEST_F(MotionActionsTest, AnAnimatorKeepsWhatWasSetWhileItWasHidden) {
  constexpr std::string_view kAnimator =
      R"("Animator": {"controller": {"parameters": {"Open": "Bool", "Step": "Int"}, "states": {"Idle": {}}}})";
  Stage(
      R"({"plain": [[{"type": "TriggeredAnimatorParameter", "_animator": ".", "_parameterName": "Step", "_intValue": 3}],
      [{"type": "TriggeredAnimatorParameter", "_animator": ".", "_parameterName": "Open", "_boolValue": true}]]})",
      kAnimator);
  Entity& parent = Entity::Create("Parent");
  stage->SetParent(&parent);
  SecondsOf(Run(0));
  // One parameter is set before the animator is hidden and one while it is; both have to survive
  // the return.
  parent.SetActive(false);
  SecondsOf(Run(1));
  parent.SetActive(true);
  Step();
  EXPECT_TRUE(Get<Animator>().GetBool("Open"));
  EXPECT_EQ(Get<Animator>().GetInt("Step"), 3);

  AddFile("typo.json", fmt::format(R"({{"components": {{{}, "ActionLists": {{"plain": [[
      {{"type": "TriggeredAnimatorParameter", "_animator": ".", "_parameterName": "open"}}]]}}}}}})",
                                   kAnimator));
  // Parameter names are case-sensitive: "open" is not "Open", and the content check reports it
  // without a run.
  EXPECT_THAT(ToText(Use<Content>().Check("typo.json")), testing::HasSubstr("No such animator param `open`"));
}

}  // namespace
}  // namespace Vozira
