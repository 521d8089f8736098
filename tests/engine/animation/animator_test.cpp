/*
 * Runs animators on small controllers written as JSON and checks where their entity stands after
 * some frames. The fixture registers the types and adds the clips, Make builds an entity around a
 * controller, and After steps the engine and reads that entity's position. The clips use simple
 * numbers, so a position tells which state plays, how far it has come and how strongly it is
 * blended.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/register.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Writes "(" on entering, "." on staying and ")" on leaving.
struct Diary final : StateBehaviour {
  void OnStateEnter(Animator&) override { text += '('; }
  void OnStateUpdate(Animator&) override { text += '.'; }
  void OnStateExit(Animator&) override { text += ')'; }

  std::string text;
};

class AnimatorTest : public EngineTest {
 protected:
  // The slide and the loop cover 4 units in a second, so a frame of 0.25 s moves x by 1. Still
  // drives nothing, which lets the pose beneath it show.
  AnimatorTest() {
    RegisterAnimation(types());
    types().Add<StateBehaviour, Diary>();
    AddFile("x.json", R"({"type": "AnimationClip", "assets": {
        "slide": {"tracks": {"position.x": [[0, 0], [1, 4]]}},
        "loop": {"loop": true, "tracks": {"position.x": [[0, 0], [1, 4]]}},
        "left": {"tracks": {"position.x": -8}}, "right": {"tracks": {"position.x": 8}},
        "up": {"tracks": {"position.y": 8}}, "still": {}}})");
  }

  // Takes the inside of the controller object, without its outer braces. Each call points
  // _transform at the new entity, so After no longer reads an earlier one.
  Animator& Make(std::string_view controller) {
    Entity& entity = Build(fmt::format(R"({{"components": {{"Animator": {{"controller": {{{}}}}}}}}})", controller));
    _transform = &entity.transform();
    return entity.RequireComponent<Animator>();
  }

  /// Where the entity is after that many quarters of a second.
  Vector2 After(int quarters) {
    Step(quarters, 0.25f);
    return _transform->localPosition();
  }

 private:
  Transform* _transform = nullptr;
};

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
  Animator& animator = Make(R"("parameters": {"Go": "Trigger", "Locked": ["Bool", true]},
      "states": {"Idle": {}, "Slide": "x#slide"},
      "transitions": [{"from": "Idle", "to": "Slide", "when": ["Go", "!Locked"]}, {"from": "Slide", "to": "Idle"}])");
  animator.SetTrigger("Go");
  EXPECT_EQ(After(9).x, 0);
  animator.SetBool("Locked", false);
  // The first of these frames enters Slide at its start and the other two play it to 0.5 s, so x
  // is 4 * 0.5 = 2.
  EXPECT_EQ(After(3).x, 2);
  EXPECT_EQ(animator.currentState().length, 1);
  EXPECT_EQ(After(4).x, 0) << "back at rest, and the trigger is spent";
  EXPECT_EQ(animator.currentState().name, "Idle");
}

// A transition without a "from" applies in whichever state is current. Step > 1 stays true during
// the slide, which would stand at 0 if it were entered anew each frame.
TEST_F(AnimatorTest, AnyStateTransitionsFadeAndDoNotRestartTheirOwnState) {
  Animator& animator = Make(R"("parameters": {"Step": "Int"}, "states": {"Left": "x#left", "Slide": "x#slide"},
      "transitions": [{"to": "Slide", "when": "Step > 1", "duration": 1}, {"to": "Left", "when": "Step == 0"}])");
  EXPECT_EQ(After(4).x, -8);
  animator.SetInt("Step", 2);
  // One frame starts the fade and two more bring both it and the slide to 0.5 s, so -8 and 2 count
  // half each.
  EXPECT_EQ(After(3).x, (-8 + 2) / 2);
  EXPECT_EQ(After(9).x, 4);
  animator.SetInt("Step", 0);
  animator.Update(0);
  EXPECT_EQ(After(0).x, -8);
}

TEST_F(AnimatorTest, SkippingFadesTakesAChainOfTransitionsAtOnce) {
  Animator& animator = Make(R"("parameters": {"Go": "Trigger", "Far": "Bool"},
      "states": {"Left": "x#left", "Still": "x#still", "Right": "x#right"},
      "transitions": [{"from": "Left", "to": "Still", "when": "Go", "duration": 1},
                      {"from": "Still", "to": "Right", "when": "Far", "duration": 1},
                      {"from": "Right", "to": "Left", "when": "!Far", "duration": 1}])");
  EXPECT_EQ(After(1).x, -8);
  animator.SetTrigger("Go");
  animator.SetBool("Far", true);
  // One call takes both steps of the chain, past the fade of each: Go leads to Still, and Far on
  // to Right.
  animator.SkipFades(0);
  EXPECT_EQ(animator.currentState().name, "Right");
  EXPECT_EQ(After(0).x, 8) << "shown before the next frame, and no longer fading from the left";
  animator.SetBool("Far", false);
  animator.SkipFades(0);
  EXPECT_EQ(After(0).x, -8) << "the trigger was spent, so it goes no further round";
}

TEST_F(AnimatorTest, ALoopIsLeftOnlyAtItsExitTime) {
  Animator& animator = Make(R"("parameters": {"Stop": "Bool"}, "states": {"Loop": "x#loop", "Left": "x#left"},
      "transitions": [{"from": "Loop", "to": "Left", "when": "Stop", "exitTime": 1}])");
  After(5);
  // Stop is set at 1.25 s, when the first pass is over, so the exit waits for the end of the
  // second: x is 3 at 1.75 s, and Left takes over at 2 s.
  animator.SetBool("Stop", true);
  EXPECT_EQ(After(2).x, 3);
  EXPECT_EQ(After(1).x, -8);
}

TEST_F(AnimatorTest, ALayerCoversOnlyWhatItsBlendDrives) {
  Animator& animator = Make(R"("parameters": {"X": "Float", "Y": "Float"}, "states": {"Idle": "x#right"},
      "layers": {"Dragging": {"states": {"Lean": {"blendX": "X", "blendY": "Y", "blend": [
          {"at": [0, 0], "clip": "x#still"}, {"at": [-1, 0], "clip": "x#left"}, {"at": [0, 1], "clip": "x#up"}]}}}})");
  animator.SetFloat("X", -3);
  EXPECT_EQ(After(4), Vector2(8, 0));
  // X at -3 lies beyond the outermost point and counts as -1, so the mix is 0.75 * 8 + 0.25 * -8 =
  // 4.
  animator.SetLayerWeight(animator.LayerIndex("Dragging"), 0.25f);
  EXPECT_EQ(After(1), Vector2(4, 0));
  animator.SetLayerWeight(1, 1);
  // The left clip now has three quarters of the blend, and the still quarter lets the base show:
  // 0.25 * 8 + 0.75 * -8 = -4.
  animator.SetFloat("X", -0.75f);
  EXPECT_EQ(After(1), Vector2(-4, 0));
  animator.SetFloat("X", 0);
  animator.SetFloat("Y", 0.5f);
  EXPECT_EQ(After(1), Vector2(8, 4));
}

TEST_F(AnimatorTest, FloatsScrubAPoseAndScaleTheSpeed) {
  Animator& scrubbed =
      Make(R"("parameters": {"T": "Float"}, "states": {"S": {"clip": "x#slide", "timeParameter": "T"}})");
  EXPECT_EQ(After(4).x, 0);
  scrubbed.SetFloat("T", 0.75f);
  EXPECT_EQ(After(1).x, 3);

  Animator& belt =
      Make(R"("parameters": {"V": ["Float", -2]}, "states": {"S": {"clip": "x#loop", "speedParameter": "V"}})");
  // The two speeds multiply to -2 * 0.5 = -1, so one frame takes the loop from 0 back round to
  // 0.75 s, where x is 3.
  belt.SetSpeed(0.5f);
  EXPECT_EQ(After(1).x, 3);
  belt.FreezeAt(0.25f);
  EXPECT_EQ(After(3).x, 1);
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
  AddFile("door.json", R"({"type": "AnimatorController", "parameters": {"Open": "Bool"},
      "states": {"Shut": {"behaviours": ["Diary"]}, "Open": {"behaviours": ["Diary"]}},
      "transitions": [{"to": "Open", "when": "Open"}]})");
  const auto make = [&]() -> Animator& {
    return Entity::Create("Door").AddComponent<Animator>(content().Require<AnimatorController>("door"));
  };
  Animator& opened = make();
  Animator& other = make();
  Step(2);
  opened.SetBool("Open", true);
  Step(3);
  // The frame that enters a state writes no dot. The third frame leaves Shut and enters Open, and
  // the last two add a dot each. The other animator shares the controller but keeps its own diary.
  EXPECT_EQ(opened.GetBehaviours<Diary>().at(0)->text, "(.)");
  EXPECT_EQ(opened.GetBehaviours<Diary>().at(1)->text, "(..");
  EXPECT_EQ(other.GetBehaviours<Diary>().at(0)->text, "(....");
}

TEST_F(AnimatorTest, DeactivationResetsItUnlessItKeepsItsState) {
  for (const bool keeps : {false, true}) {
    Animator& animator = Make(R"("parameters": {"On": "Bool"}, "states": {"Off": "x#left", "On": "x#slide"},
                                 "transitions": [{"to": "On", "when": "On"}])");
    animator.SetKeepsStateWhileInactive(keeps);
    animator.SetBool("On", true);
    After(2);
    animator.entity().SetActive(false);
    After(5);
    animator.entity().SetActive(true);
    // Kept, the slide goes on from 0.25 s to 0.5 s, as the frames spent inactive don't count.
    // Reset, On is false again and Off holds x at -8.
    EXPECT_EQ(After(1).x, keeps ? 2 : -8);
    EXPECT_EQ(animator.GetBool("On"), keeps);
  }
}

TEST_F(AnimatorTest, AStateEnteredByNameSendsTheEventsAheadOfIt) {
  struct Ear final : Component, IAnimationEventListener {
    void OnAnimationEvent(std::string_view name) override { heard += name; }
    std::string heard;
  };
  Animator& animator =
      Make(R"("states": {"Idle": {}, "Chime": {"clip": {"events": [[0, "a"], [0.5, "b"], [1, "c"]]}}})");
  const Ear& ear = animator.entity().AddComponent<Ear>();
  After(4);
  // Starting a quarter of the way in leaves event "a" behind, so it is not sent.
  animator.Play("Chime", 0, 0.25f);
  After(9);
  EXPECT_EQ(ear.heard, "bc");
  EXPECT_THROW(animator.Play("Chmie"), ArgumentError);
}

TEST_F(AnimatorTest, AMisspeltNameIsAContentError) {
  AddFile("wrong.json", R"({"type": "AnimatorController", "states": {"Idle": {}},
                            "transitions": [{"to": "Idel", "when": "Opne"}]})");
  EXPECT_THAT(content().Check("wrong"), ElementsAre(HasSubstr("Idel"), HasSubstr("Opne")));
}

}  // namespace
}  // namespace Engine
