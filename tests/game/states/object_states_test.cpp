/*
 * Tests ObjectStateController, which checks the requirements of each state and gives the object
 * the state's value or its default. The scenes are JSON with a toggle for states to follow; Switch
 * sets it, and the tests then read sprites, components, played sounds or notes. State takes the
 * kind, the value when met, the value when not met, further fields and, optionally, a requirement.
 * Many scenes are restarted too, because looks have to come back without repeating one-off sounds,
 * and half-finished changes have to come back as they were.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "game/states/object_state_controller.h"
#include "states_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view kLooks = R"({"components": {"SpriteRenderer": {"sprite": "art#a"}}})";

class ObjectStatesTest : public StatesTest {
 protected:
  void LoadLamp(std::string_view states, std::string_view patch = kLooks) {
    Load({{"lamp", Thing(ToggleWith(states), patch)}});
  }

  bool Shows(std::string_view sprite, std::string_view name = "lamp") const {
    return Part(name).sprite() == Use<Content>().Require<Sprite>(sprite);
  }

  /// Data for a state that moves a value. Its lists note their names.
  static std::string Towards(std::string_view target, std::string_view more = "") {
    // The speed is in units a second, so growing from 1 to 2 takes 2 s. The text in more follows
    // the last list inside the object and has to start with a comma.
    return FormatText(R"({{"_target": {}, "_speed": 0.5, "_actionsOnStart": [{{"type": "Note", "text": "start"}}],
      "_actionsOnCancel": [{{"type": "Note", "text": "cancel"}}],
      "_actionsOnFinish": [{{"type": "Note", "text": "finish"}}]{}}})",
                      target, more);
  }
};

TEST_F(ObjectStatesTest, ATapLightsALampAndItsWatcherInOneFrameAndARestartIsSilent) {
  const std::string sound = State("PlayAudioState", "true", "false", R"("_startAudioContainer": {"_sound": "on.wav"})");
  const auto light = [](std::string_view requirement) {
    return State("ChangeSpriteState", R"("art#b")", R"("art#a")", R"("_spriteRenderer": ".")", requirement);
  };
  Load({{"lamp", Thing(ToggleWith(light(R"("IsToggleableEnabledRequirement")") + "," + sound),
                       R"({"components": {"SpriteRenderer": {}, "ToggleClickableForwarder": {}}})")},
        {"far", Thing(ToggleWith(light(R"({"type": "IsOtherToggleableEnabledRequirement",
                                           "_toggleClickableForwarder": "../lamp"})")),
                      R"({"position": [4, 0], "components": {"SpriteRenderer": {}}})")}});
  EXPECT_TRUE(Shows("art#a") && Shows("art#a", "far"));

  Press({0, 0.5f});
  // Both lamps have changed before the pointer is lifted, although "far" learns of the tap only
  // through the toggle forwarder of "lamp".
  EXPECT_TRUE(Shows("art#b") && Shows("art#b", "far"));
  Lift();
  EXPECT_THAT(std::exchange(audio.played, {}), ElementsAre("on.wav"));
  // The controller saves no state here: the looks follow from the saved toggle, which is enough to
  // work them out again.
  EXPECT_THAT(SaveText(), HasSubstr(R"({"t":6,"tgl":true},{"t":2,"s":{}})"));

  // The earlier sounds were taken out above, so an empty list means that the load itself played
  // nothing.
  Restart();
  EXPECT_TRUE(Shows("art#b") && Shows("art#b", "far"));
  EXPECT_THAT(audio.played, IsEmpty());
}

TEST_F(ObjectStatesTest, AStateThatIgnoresItsDefaultKeepsItsLookAfterUnsnappingAndARestart) {
  const std::string state = State("ChangeSpriteState", R"("art#b")", R"("art#c")",
                                  R"("_spriteRenderer": ".", "_mustChangeBackToDefault": false)",
                                  R"({"type": "SomethingSnappedRequirement", "_snapTypes": ["A"]})");
  Load({{"lamp", Thing(ToggleWith(state, kHook), kLooks)}});
  EXPECT_TRUE(Shows("art#a"));
  SnapInto(Object("lamp"), SpawnThing("peg"));
  // The requirement is no longer met from here on, but the state may not change back, so art#b
  // stays.
  Object("peg").LeaveCarrier(false);
  EXPECT_TRUE(Shows("art#b"));
  // With the peg gone, the facts no longer explain the look. The record therefore keeps it: value
  // 0 of state 0.
  EXPECT_THAT(SaveText(), HasSubstr(R"({"t":2,"s":{"0":{"i":0}}})"));
  Restart();
  EXPECT_TRUE(Shows("art#b"));
}

TEST_F(ObjectStatesTest, AnEmbeddedControllerSetsItselfUpAndSkipsSavedIndicesThatNameNothing) {
  LoadLamp("");
  const std::string states = FormatText(
      "[{}, {}]", State("PlayAudioState", "true", "true", R"("_stayAudioContainer": {"_sound": "hum.wav"})"),
      State("ChangeSpriteState", R"("art#b")", "null", R"("_spriteRenderer": ".", "_mustChangeBackToDefault": false)"));
  // The outer key is the place of the state and "i" the place of its value. Value 1, state 5,
  // value -1 and state -1 do not exist, and each has to be skipped without touching the sprite.
  for (const char* saved : {R"({"s": {"1": {"i": 1}, "5": {"i": 0}}})", R"({"s": {"1": {"i": -1}, "-1": {"i": 0}}})"}) {
    auto& controller = KeepForScene(std::make_unique<ObjectStateController>(
        StoredValue::Parse(states, "test", &Object("lamp").entity()).As<ObjectStateController::States>()));
    // The saved state goes in before PostLoadInit, which then makes the first test. The humming
    // loop proves that the set-up got through in spite of the bad indices.
    controller.SetStateFromSave(ReadRecord<ObjectStateController::SaveData>(saved));
    controller.PostLoadInit(Object("lamp"));
    EXPECT_THAT(std::exchange(audio.played, {}), ElementsAre("loop hum.wav"));
    EXPECT_TRUE(Shows("art#a"));
  }
}

TEST_F(ObjectStatesTest, AFailingFirstTestIsLoggedAndTheObjectStillLoads) {
  LoadLamp(State("ChangeColliderState", "null", "null") + "," + Reporter(""));
  EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr("check conditions for state ChangeColliderState for")));
  // The reporter stands after the failing state and leaves no note: a failure in the first round
  // ends that round. Compare the later retests in the next test, which carry on.
  EXPECT_THAT(notes(), IsEmpty());
}

TEST_F(ObjectStatesTest, AStateThatFailsAtARetestStopsNeitherTheOthersNorTheNextRetest) {
  LoadLamp(State("ChangeSpriteState", R"("art#b")", R"("art#a")", R"("_spriteRenderer": "Shade")") + "," +
               Reporter(R"("IsToggleableEnabledRequirement")"),
           R"({"components": {"SpriteRenderer": {}}, "children": {"Shade": {"components": {"SpriteRenderer": {}}}}})");
  TakeNotes();
  // The state was set up with this renderer, so removing the child makes it fail at retests and
  // not at the load.
  Object("lamp").entity().Find("Shade")->DestroyNow();
  Switch(true);
  Switch(false);
  // The reporter comes after the failing state in the list and still hears of both switches.
  EXPECT_THAT(TakeNotes(), ElementsAre("yes", "no"));
  EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr("check conditions for state ChangeSpriteState for")));
}

TEST_F(ObjectStatesTest, TheInstantKindsFollowTheFactBothWays) {
  // "Both" is listed for either value and so stays active throughout, which its colliders and clip
  // player need. "Both#2" names the second collider on that child.
  LoadLamp(JoinText(std::vector{
               State("EnableDisableState", R"(["On", "Both"])", R"(["Off", "Both"])"),
               State("ChangeColliderState", R"("Both#2")", R"("Both")"),
               State("ChangeColliderSize", R"({"_size": [2, 3]})", R"({"_size": [1, 1]})", R"("_collider": ".")"),
               State("ChangeSortingData", R"({"_sortingData": {"_size": [2, 3, 1]}})", "{}", R"("_holder": ".")"),
               State("ChangeRendererMaterialState", R"({"blend": "Additive"})", "{}", R"("_renderer": ".")"),
               State("ParticleSystemState", "true", "false", R"("_particle": ".")"),
               State("SpeedUpAnimatorState", "3", "1", R"("_animator": ".")"),
               State("SpecificAnimationState", "true", "false", R"("_animator": ".", "_parameterName": "Lit")"),
               State("AnimationState", "true", "false", R"("_animator": ".", "_animation": "Both")")}),
           R"({"components": {"SpriteRenderer": {}, "ParticleSystem": {},
            "Animator": {"controller": {"parameters": {"Lit": "Bool"}, "states": {"Idle": {}}}}},
          "children": {"On": {"active": false}, "Off": {}, "Both": {"components": {"BoxCollider": {},
            "BoxCollider#2": {"enabled": false}, "ClipPlayer": {"clip": {"loop": true, "length": 1}}}}}})");
  const auto child = [&](const char* name) -> Entity& { return Deref(Object("lamp").entity().Find(name)); };
  // Each entry is phrased to be true when switched on, which is why things that are on by default,
  // such as "Off" and the first collider, are negated. A new entry has to keep to that sense, or
  // the single comparison below breaks.
  const auto effects = [&] {
    return std::vector<bool>{child("On").activeSelf(),
                             !child("Off").activeSelf(),
                             !child("Both").GetComponents<Collider>()[0]->enabled(),
                             child("Both").GetComponents<Collider>()[1]->enabled(),
                             Part<BoxCollider>().size().y == 3,
                             Object("lamp").sortingData().size.y == 3,
                             Part().sharedMaterial().blend() == Blend::Additive,
                             Part<ParticleSystem>().settings().emission,
                             Part<Animator>().speed() == 3,
                             Part<Animator>().GetBool("Lit"),
                             Part<Animator>().enabled(),
                             child("Both").RequireComponent<ClipPlayer>().isPlaying()};
  };
  // The first round checks the defaults, the last one that they return after a change.
  for (const bool on : {false, true, false}) {
    Switch(on);
    EXPECT_THAT(effects(), testing::Each(on));
    // As culling does with what the view leaves behind, and brings back.
    Object("lamp").entity().SetActive(false);
    Object("lamp").entity().SetActive(true);
    EXPECT_THAT(effects(), testing::Each(on)) << "switched off and on again";
  }
}

TEST_F(ObjectStatesTest, OnlyLoopsSoundAtARestore) {
  LoadLamp(State("AudioTrackerBehaviourState", R"({"_playRandomContainer": [{"_sound": "hum.wav"}], "_loop": true})",
                 R"({"_playRandomContainer": [{"_sound": "off.wav"}]})", R"("_tracker": ".")"),
           R"({"components": {"AudioTrackerBehavior": {}}})");
  Switch(true);
  Restart();
  Switch(false);
  // The lamp loads switched off, yet off.wav is not heard until the switch at the end. The loop,
  // in contrast, is started again by the restart.
  EXPECT_THAT(audio.played, ElementsAre("loop hum.wav", "loop hum.wav", "stop hum.wav", "off.wav"));
}

TEST_F(ObjectStatesTest, RotationRestsInAGravityChamberAndARetestRepeatsTheActions) {
  LoadLamp(State("Rotate", R"({"angle": 90, "duration": 1})", R"({"angle": 0})", R"("_rotatingRoot": ".")") + "," +
           State("RunTriggerActionsState", R"({"_actionsOnStart": [{"type": "Note", "text": "start"}],
             "_actionsOnEnd": [{"type": "Note", "text": "end", "seconds": 0.1}]})",
                 "{}"));
  ObjectInit& lamp = Object("lamp");
  EXPECT_TRUE(PropertyOf<ObjectStateController>("lamp").HasDefaultRotation());
  Switch(true);
  Wait(0.5f);
  // Stops the turn halfway, at about 45 of 90 degrees, where it has to rest for the whole second
  // that follows.
  lamp.maybeSpecialLocationRx().Set(ItemPositionRuntime(StaticObjectId{"chamber"}));
  Wait(1);
  EXPECT_NEAR(lamp.transform().localAngle(), 45, 3);
  // The move to the chamber is a changed fact and causes a retest. Although the verdict is the
  // same, the end list runs and the start list follows again.
  EXPECT_THAT(notes(), ElementsAre("start", "end", "start"));
  lamp.maybeSpecialLocationRx().Set(None);
  Wait(1.1f);
  EXPECT_NEAR(lamp.transform().localAngle(), 90, 0.01);
}

TEST_F(ObjectStatesTest, AGrowingObjectIsSavedHalfWayAndStaysSoUntilTheNextSelection) {
  LoadLamp(State("ChangeLocalScaleOverTime", Towards("2"), R"({"_target": 1})", R"("_target": ".")"));
  // While the default holds, nothing is saved for the state.
  EXPECT_THAT(SaveText(), HasSubstr(R"("s":{})"));
  Switch(true);
  Wait(1);
  Restart();
  Wait(1);
  // One second at speed 0.5 gave 1.5 before the restart. The growth does not go on by itself
  // afterwards, though the start list is repeated immediately, as "start!".
  EXPECT_NEAR(Object("lamp").transform().localScale().y, 1.5f, 0.02);
  EXPECT_THAT(TakeNotes(), ElementsAre("start", "start!"));

  Switch(false);
  Switch(true);
  // From 1.5 the remaining 0.5 takes one second.
  Wait(1.1f);
  EXPECT_EQ(Object("lamp").transform().localScale(), Vector3(2));
  // A change that reaches its target runs its cancel list too, just before the finish list, so
  // "cancel" alone does not mean an interruption.
  EXPECT_THAT(TakeNotes(), ElementsAre("start", "cancel", "finish"));
}

TEST_F(ObjectStatesTest, AnInterruptedFadeRunsItsCancelListAndStaysWhenTheDefaultIsIgnored) {
  LoadLamp(State("ChangeSpriteColorOverTime", Towards(R"("#ffffff00")"), R"({"_target": "#ffffff"})",
                 R"("_spriteRenderer": ".", "_mustChangeBackToDefault": false)"));
  Switch(true);
  Wait(1);
  // The alpha is halfway, at 0.5. The switch ends the fade with its cancel list and no finish
  // list, and the ignored default leaves the alpha there, also after the restart.
  Switch(false);
  Wait(1);
  Restart();
  EXPECT_NEAR(Part().color().a, 0.5f, 0.02);
  EXPECT_THAT(notes(), ElementsAre("start", "cancel"));
}

TEST_F(ObjectStatesTest, AFillWaitsThenGrowsToItsShareOfAnotherSpriteAlsoWhenTheDefaultIsIgnored) {
  LoadLamp(State("FillSpriteOverTime", Towards("[0.5, 0.5]", R"(, "_delayBeforeStart": 1,
             "_timeSpentActions": [{"_timeSpent": 2.5, "_actions": [{"type": "Note", "text": "late"}]}])"),
                 R"({"_target": [0.5, 0.25]})", R"("_spriteRenderer": ".", "_mustChangeBackToDefault": false,
             "_sizeMultiplierData": {"_sampleSizeFrom": "Frame"})"),
           R"({"components": {"SpriteRenderer": {"sprite": "art#a", "drawMode": "Tiled"}}, "children": {"Frame":
             {"scale": 3, "components": {"SpriteRenderer": {"sprite": "art#a", "drawMode": "Tiled", "size": [2, 4]}}}}})");
  Switch(true);
  // Still inside the delay of 1 s, so not even the start list may have run.
  Wait(0.9f);
  EXPECT_THAT(notes(), IsEmpty());
  Wait(3);
  // The list due at a time spent of 2.5 runs although the fill has already finished.
  EXPECT_THAT(notes(), ElementsAre("start", "cancel", "finish", "late"));
  Switch(false);
  Wait(1);
  Restart();
  // Half of the frame's size of 2 by 4 is 1 by 2; the frame's scale of 3 does not count. Going to
  // the default would have given 1 by 1.
  EXPECT_TRUE(Approximately(Part().size(), Vector2(1, 2)));
}

}  // namespace
}  // namespace Vozira
