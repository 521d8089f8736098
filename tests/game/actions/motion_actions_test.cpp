#include "effect_test.h"
#include "engine/animation/animator.h"
#include "toolkit/register.h"

namespace Vozira {
namespace {

class MotionActionsTest : public EffectTest {
 protected:
  // Each moves the stage from x = 0 to 4 in a second.
  static constexpr std::string_view kTween = R"("TweenAnimation": {"endValue": [4, 0, 0], "ease": "Linear"})";
  static constexpr std::string_view kClip = R"("ClipPlayer": {"clip": {"tracks": {"position.x": [[0, 0], [1, 4]]}}})";
  static constexpr std::string_view kTimeline = R"("SwayTweenManagerV2": {"_timeline": [
      {"type": "LocalPosition", "_target": ".", "_start": [0, 0, 0], "_end": [4, 0, 0], "_duration": 1}]})";

  MotionActionsTest() { RegisterToolkit(types()); }

  float x() const { return stage->transform().position().x; }
};

TEST_F(MotionActionsTest, ARunLastsAsLongAsItsMotionAndSomeSkipItInARestore) {
  struct Case {
    std::string_view action;
    std::string_view mover;
    bool skips;
  };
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
    EXPECT_TRUE(Run(0, kImmediate).isDone());
    EXPECT_EQ(x(), c.skips ? 4 : 0);
    Wait(1.1f);
    EXPECT_EQ(x(), 4);

    Stage(lists, c.mover);
    const Task<bool> orphan = Run(0);
    stage->Destroy();
    EXPECT_LT(SecondsOf(orphan), 0.06);
  }
}

TEST_F(MotionActionsTest, APingPongOpensClosesAndOpensAfterItsDelays) {
  Stage(R"({"plain": [[{"type": "TriggeredGlide", "glideType": "PingPong", "tweenAnimation": ".",
                        "backwardDelay": 0.5}]]})",
        kTween);
  for (const bool opens : {true, false, true}) {
    EXPECT_NEAR(SecondsOf(Run(0)), opens ? 1 : 1.5, 0.08);
    EXPECT_EQ(x(), opens ? 4 : 0);
  }
}

TEST_F(MotionActionsTest, AGlideEndsWhenItIsThereAlreadyOrAnotherTakesItsTween) {
  Stage(R"({"plain": [[{"type": "TriggeredGlide", "tweenAnimation": "."}],
                      [{"type": "TriggeredGlide", "glideType": "PlayBackward", "tweenAnimation": "."}]]})",
        kTween);
  EXPECT_LT(SecondsOf(Run(1)), 0.06);

  const Task<bool> displaced = Run(0);
  Wait(0.5f);
  const Task<bool> back = Run(1);
  EXPECT_LT(SecondsOf(displaced), 0.04);
  EXPECT_NEAR(SecondsOf(back), 0.5, 0.06);
  EXPECT_EQ(x(), 0);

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
  parent.SetActive(false);
  SecondsOf(Run(1));
  parent.SetActive(true);
  Step();
  EXPECT_TRUE(Get<Animator>().GetBool("Open"));
  EXPECT_EQ(Get<Animator>().GetInt("Step"), 3);

  AddFile("typo.json", fmt::format(R"({{"components": {{{}, "ActionLists": {{"plain": [[
      {{"type": "TriggeredAnimatorParameter", "_animator": ".", "_parameterName": "open"}}]]}}}}}})",
                                   kAnimator));
  EXPECT_THAT(ToText(Use<Content>().Check("typo.json")), testing::HasSubstr("No such animator param `open`"));
}

}  // namespace
}  // namespace Vozira
