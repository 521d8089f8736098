/*
 * Checks the toolkit's tweens, from single eases up to managers built from scene data. A timeline
 * hands each change of time to the elements it touches, in their local time; a manager moves that
 * time through update() or, once played, as Step and Wait run frames. Managers made by Counting
 * leave their progress in the fixture's `value` and `ends`, which a test reads after letting time
 * pass. Managers of a scene come from JSON given to Build, which relies on the types that the
 * fixture registers.
 */
#include <gmock/gmock.h>

#include "engine/content/fields.h"
#include "support/engine_test.h"
#include "toolkit/register.h"
#include "toolkit/tween/properties.h"
#include "toolkit/tween/serialized_ease.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/tween/tweener.h"

namespace Quillkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Action = SwayTweenManagerV2::Action;

/// Writes down the steps that it is given.
struct Probe final : TweenTimelineElement {
  Probe(std::string name, float length, std::vector<std::string>& steps) : name(name), length(length), steps(steps) {}
  float duration() const override { return length; }
  void setRelativeTimePassed(const TweenStep& step) override {
    steps.push_back(fmt::format("{} {:.1f} {:.1f}", name, step.previousTimePassed, step.timePassed));
  }

  std::string name;
  float length;
  std::vector<std::string>& steps;
};

/// Asks for the timeline of a manager while it is deciding whether it can be built.
struct Asking final : ISerializedTweenTimelineElement {
  void Describe(Fields& fields) override {
    ISerializedTweenTimelineElement::Describe(fields);
    fields.Add("_target", target).Required();
  }
  // Calls back into the manager that is being built, so timeline() is entered a second time. Only
  // a timeline of duration 0, an empty one, lets this element count as valid.
  bool isValid() const override { return target->timeline()->duration() == 0; }
  float duration() const override { return 0; }
  void setRelativeTimePassed(const TweenStep&) override {}

  Handle<SwayTweenManagerV2> target;
};

class TimelineTest : public EngineTest {
 protected:
  TimelineTest() { RegisterToolkit(types()); }

  // A linear run from 0 to 1 that is tied to the life of `owner`. Each end adds one entry to
  // `ends`, true if the run was playing forwards. The callbacks hold the fixture, so the manager
  // must not run after the test.
  std::shared_ptr<TweenManager> Counting(TweenLoop looping, float seconds = 1) {
    auto manager = managed(tweenFloat(0, 1, Eases::linear, seconds, [this](float v) { value = v; }), owner, looping);
    manager->addOnEndCallback([this](TweenCallback::Event event) { ends.push_back(event.playingForwards); });
    return manager;
  }

  static SwayTweenManagerV2& ManagerOf(Entity& root, const char* child) {
    return root.Find(child)->RequireComponent<SwayTweenManagerV2>();
  }

  Entity& owner = Entity::Create("owner");
  float value = -1;
  std::vector<bool> ends;
};

TEST(EasesTest, EveryNamedEaseRunsFromExactlyZeroToExactlyOneWithoutAJumpAndAPunchComesBack) {
  for (const auto& [simple, name] : EnumMembers<SimpleSerializedEase>()) {
    const EaseFunction ease = toEase(simple);
    // A shrink that ends a hair from nothing would stretch what the shrunk thing carries.
    EXPECT_EQ(ease(0), 0) << name;
    EXPECT_EQ(ease(1), 1) << name;
    EXPECT_NEAR(ease(0.49999f), ease(0.5f), 0.01) << name;
    if (name.ends_with("In")) EXPECT_LT(ease(0.5f), 0.5f) << name;
  }
  EXPECT_THROW(toEase(SimpleSerializedEase{13}), ArgumentError);

  const EaseFunction punch = Eases::punch(5, 0.5f);
  // The five swings last 1, 2, 3, 4 and 5 fifteenths of the time, so they turn at 1, 3, 6, 10 and
  // 15. The second argument, 0.5, halves the swings that go below zero, to -0.5 and -0.3.
  const std::pair<float, float> peaks[] = {{1, 1}, {3, -0.5f}, {6, 0.8f}, {10, -0.3f}, {15, 0}};
  for (const auto& [fifteenths, peak] : peaks) EXPECT_NEAR(punch(fifteenths / 15), peak, 1e-4);
}

TEST_F(TimelineTest, AnOlderEaseTakesItsComplexPartFromAComponentAndKeepsWhatItMade) {
  Entity& owner = Build(R"({"components": {"Ease_Punch": {"_vibrato": 4}}})");
  const SerializedEase punch(Handle(owner.RequireComponent<ComplexSerializedEase>()));
  EXPECT_EQ(ToText(punch), "Punch(v: 4, e: 1)");
  // The first call of ease() makes the function while the component is still alive. The text is
  // read from the component and is lost with it, but the function is kept.
  EXPECT_FLOAT_EQ(punch.ease()(0.3f), Eases::punch(4, 1)(0.3f));
  owner.DestroyNow();
  EXPECT_EQ(ToText(punch), "not set");
  EXPECT_FLOAT_EQ(punch.ease()(0.3f), Eases::punch(4, 1)(0.3f)) << "it keeps the ease it made";
  EXPECT_THROW(SerializedEase(Handle<ComplexSerializedEase>()).ease(), NullReferenceError);

  SerializedEase simple = StoredValue::Parse(R"({"_isComplex": false, "_simple": "Linear"})").As<SerializedEase>();
  EXPECT_EQ(ToText(simple), "Linear");
  EXPECT_EQ(ToText(StoredValue::Parse(R"("BounceOut")").As<SerializedEase>()), "BounceOut");
}

TEST_F(TimelineTest, AStepVisitsWhatItTouchesInOrderAndInLocalTime) {
  std::vector<std::string> steps;
  const auto probe = [&](const char* name, float length) { return std::make_shared<Probe>(name, length, steps); };
  // A runs from 0 to 1, B from 0.5 to 1.5, and C is a point at 0.5. A is inserted last, yet a
  // forward step has to reach it first.
  const auto timeline =
      TweenTimeline::Builder().insert(0.5f, probe("C", 0)).insert(0.5f, probe("B", 1)).insert(0, probe("A", 1)).build();
  const auto stepTo = [&](float time) {
    timeline->setTimePassed(time);
    return std::exchange(steps, {});
  };
  stepTo(0.2f);
  // The new local time is clamped to the element's length, the old one is not: C goes from 0.2 -
  // 0.5 = -0.3 to 0 rather than to 0.3, which shows that its start was crossed.
  EXPECT_THAT(stepTo(0.8f), ElementsAre("A 0.2 0.8", "C -0.3 0.0", "B -0.3 0.3"));
  EXPECT_THAT(stepTo(0.8f), IsEmpty());
  // Backwards the order turns round, and B stops at its start: 0.2 - 0.5 would be -0.3 and is
  // given as 0.
  EXPECT_THAT(stepTo(0.2f), ElementsAre("B 0.3 0.0", "C 0.3 0.0", "A 0.8 0.2"));
  stepTo(0.5f);
  EXPECT_THAT(stepTo(0.6f), ElementsAre("A 0.5 0.6", "B 0.0 0.1"));
  EXPECT_FLOAT_EQ(reversed(timeline)->timePassed(), 0.9f);
}

TEST_F(TimelineTest, OneUpdateCanCrossPassesAndTheEndComesOnce) {
  const auto yoYo = Counting(TweenLoop::singleYoYo());
  // 1.3 seconds cover the whole first pass and 0.3 of the way back, which leaves 0.7. The next 0.8
  // make 2.1, past the 2 seconds of both passes, so the run ends while playing backwards.
  yoYo->play().update(1.3f);
  EXPECT_NEAR(value, 0.7f, 1e-6);
  EXPECT_FALSE(yoYo->forwards);
  yoYo->update(0.8f);
  EXPECT_THAT(std::exchange(ends, {}), ElementsAre(false));

  const auto thrice = Counting({3});
  thrice->play().update(2.5f);
  EXPECT_EQ(thrice->currentIteration, 2);
  thrice->update(0.6f);
  // A loop without length would never use up its time. It has to end once all the same, which is
  // the second true below.
  Counting(TweenLoop::foreverYoYo(), 0)->play();
  Step(3);
  EXPECT_THAT(ends, ElementsAre(true, true));
}

TEST_F(TimelineTest, ADroppedManagerPlaysOnUntilItsLifetimeEnds) {
  Counting({})->play();
  Wait(0.5f);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  // From here on the value stays where it was, and no end is reported because the run did not get
  // there.
  owner.DestroyNow();
  Wait(1);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  EXPECT_THAT(ends, IsEmpty());
}

TEST_F(TimelineTest, AManagerReplayedFromItsOwnEndPlaysThatRunToItsEnd) {
  const auto manager = Counting({});
  // The replay starts from inside the end of the first run, and the rest of that end must not stop
  // it. Three seconds leave room for both runs.
  PlayToEnd(*manager).Subscribe([&] { manager->play(false); });
  Wait(3);
  EXPECT_THAT(ends, ElementsAre(true, false));
  EXPECT_EQ(value, 0);
}

TEST_F(TimelineTest, AWaitForTheEndIsOverWhenTheRunStopsWithoutOne) {
  Entity& other = Entity::Create("other");
  const auto tween = [](float seconds, const std::function<void(float)>& set) {
    return tweenFloat(0, 1, Eases::linear, seconds, set);
  };
  // Tied to the fixture's `owner`, which is destroyed below. The other two depend on `other`,
  // which stays alive, so each of the three waits is over for a reason of its own.
  const Future<> cutShort = PlayToEnd(*Counting({}, 2));
  const Future<> thrown = PlayToEnd(
      *managed(tween(2, [](float v) { v > 0.2f ? throw Exception("broken") : void(); }), TweenManagerLifetime(other)));
  const auto disposed = managed(tween(2, [](float) {}), TweenManagerLifetime(other));
  const Future<> whenDisposed = PlayToEnd(*disposed);
  Wait(0.5f);
  EXPECT_TRUE(thrown.isCompleted());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
  EXPECT_FALSE(cutShort.isCompleted());
  owner.DestroyNow();
  disposed->Dispose();
  Step();
  EXPECT_TRUE(cutShort.isCompleted());
  EXPECT_TRUE(whenDisposed.isCompleted());
  EXPECT_THAT(ends, IsEmpty());
}

// A manager of the scene whose run is cut off, as it is destroyed or switched off, lets go of what waits for it; and so
// does the runner for a manager whose lifetime cannot answer, which it drops.
TEST_F(TimelineTest, AWaitForTheEndIsOverWhenTheRunIsCutOffOrItsLifetimeFails) {
  Entity& root = Build(R"({"children": {
    "Shown": {"components": {"SwayTweenManagerV2": {"_timeline": [
      {"type": "LocalScaleX", "_target": ".", "_start": 1, "_end": 2, "_duration": 2}]}}},
    "Looping": {"components": {"SwayTweenManagerV2": {"_autoPlayMode": "OnEnable", "_timeline": [
      {"type": "LocalScaleX", "_target": ".", "_start": 1, "_end": 2, "_duration": 2}]}}}}})");
  SwayTweenManagerV2& shown = ManagerOf(root, "Shown");
  const Future<> destroyed = PlayToEnd(shown.manager());
  // The `OnEnable` mode has started this one already, so RunOver() waits for a run that is under
  // way, where PlayToEnd starts one.
  const Future<> disabled = ManagerOf(root, "Looping").manager().RunOver();
  bool isAsked = false;
  const auto failing = managed(tweenFloat(0, 1, Eases::linear, 2, [](float) {}), TweenManagerLifetime([&]() -> bool {
                                 // Answers the first time and throws from then on, so a further
                                 // question would log a second error.
                                 if (std::exchange(isAsked, true)) throw Exception("no answer");
                                 return true;
                               }));
  const Future<> unanswered = PlayToEnd(*failing);
  Wait(0.5f);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no answer"))) << "a dropped manager is not asked again";
  EXPECT_TRUE(unanswered.isCompleted());
  EXPECT_FALSE(failing->isPlaying());
  ASSERT_FALSE(destroyed.isCompleted() || disabled.isCompleted());

  shown.entity().DestroyNow();
  root.Find("Looping")->SetActive(false);
  // No step comes between, so the waits have to complete within the two calls above.
  EXPECT_TRUE(destroyed.isCompleted());
  EXPECT_TRUE(disabled.isCompleted());
}

TEST_F(TimelineTest, AManagerThatThrowsIsLoggedAndNoLongerPlaying) {
  for (const float failsFrom : {0.f, 0.1f}) {
    const auto fail = [=](float v) { v >= failsFrom ? throw Exception("broken") : void(); };
    const auto manager = managed(tweenFloat(0, 1, Eases::linear, 1, fail), owner);
    manager->play();
    Wait(0.5f);
    EXPECT_FALSE(manager->isPlaying());
    // Many frames pass in half a second, so a single error shows that the failed manager is not
    // updated again.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
  }
}

TEST_F(TimelineTest, ARelativeTweenerKeepsWhatOthersDoAndIsNotUndoneByARewind) {
  Transform& transform = owner.transform();
  const auto manager = managed(tweenRelative<Properties::Position>(transform, {1, 0, 0}, Eases::linear, 1), owner);
  manager->play().update(0.5f);
  transform.Translate({10, 0, 0});
  manager->update(0.5f);
  manager->rewind();
  // Only the change since the last step is added: 0.5 + 10 + 0.5 = 11. A tween that wrote whole
  // positions would end at 1 and lose the 10, and its rewind would go to 0.
  EXPECT_FLOAT_EQ(transform.position().x, 11);
}

TEST_F(TimelineTest, AResetRestoresTheStartAndFiresOnlyTheCallbacksOfItsDirection) {
  const auto hide = [](const std::string& when) {
    return R"({"type": "EnableSceneEntityCallback", "_startsAt": 0.5, "_sceneEntity": ")" + when +
           R"(", "_invokeOn": ")" + when + "\"}";
  };
  Entity& root = Build(R"({"children": {"Forward": {}, "Backward": {}, "Both": {}, "M": {"components": {
    "SwayTweenManagerV2": {"_timeline": [
      {"type": "LocalScaleX", "_target": ".", "_start": 2, "_end": 3, "_ease": {"type": "ComplexEase_AnimationCurve"}},
      {"type": "LocalPositionY", "_target": ".", "_start": 0, "_end": 4, "_duration": 0}, )" +
                       hide("Forward") + "," + hide("Backward") + "," + hide("Both") + "]}}}}}");
  SwayTweenManagerV2& manager = ManagerOf(root, "M");
  manager.run(Action::PlayForwards);
  Wait(1.1f);
  EXPECT_EQ(manager.transform().localScale(), Vector3(3, 1, 1));
  EXPECT_EQ(manager.transform().localPosition().y, 4);

  for (Entity* child : root.children()) child->SetActive(true);
  // Going back to the start crosses 0.5 backwards, which fires `Backward` and `Both` but not
  // `Forward`. The scale becomes the element's own start of 2, not the 1 that it had before the
  // run.
  manager.run(Action::StopAndResetToStart);
  EXPECT_EQ(manager.transform().localScale().x, 2);
  EXPECT_TRUE(root.Find("Forward")->activeSelf());
  EXPECT_FALSE(root.Find("Backward")->activeSelf() || root.Find("Both")->activeSelf());
}

TEST_F(TimelineTest, AScaleBetweenTwoThingsTakesTheirSizesAsTheyAreNowAndMakesThemItsOwnInItsParent) {
  Entity& root =
      Build(R"({"children": {"Small": {"scale": [2, 2, 3]}, "Big": {"scale": [6, 6, 1]}, "Parent": {"scale": [2, 2, 1],
    "children": {"Spark": {}}}, "M": {"components": {"SwayTweenManagerV2": {"_timeline": [
      {"type": "ScaleBetweenTargets", "_target": "Parent/Spark", "_start": "Small", "_end": "Big"}]}}}}})");
  const Transform& spark = root.Find("Parent/Spark")->transform();
  const std::shared_ptr<TweenTimeline> timeline = ManagerOf(root, "M").timeline();
  timeline->setTimePassed(0.5f);
  // Halfway from 2 to 6 is 4, and from 3 to 1 is 2. Divided by the parent's scale of 2, 2, 1 that
  // gives 2, 2, 2.
  EXPECT_EQ(spark.localScale(), Vector3(2, 2, 2));
  root.Find("Big")->transform().SetLocalScale({10, 10, 1});
  timeline->setTimePassed(0.75f);
  // Three quarters of the way from 2 to the new 10 is 8, which is 4 inside the parent. Had the old
  // size of 6 been kept, it would be 5, or 2.5 inside the parent.
  EXPECT_EQ(spark.localScale(), Vector3(4, 4, 1.5f));
}

TEST_F(TimelineTest, ANestedTimelineIsScaledOrReversedAndACycleIsSkipped) {
  const auto nesting = [](const std::string& fields) {
    return R"({"components": {"SwayTweenManagerV2": {"_timeline": [{"type": "TweenManager", )" + fields + "}]}}}";
  };
  Entity& root = Build(R"({"children": {"Inner": {"components": {"SwayTweenManagerV2": {"_timeline": [
      {"type": "LocalPositionX", "_target": ".", "_start": 0, "_end": 3, "_duration": 3}]}}},
    "Fast": )" + nesting(R"("_target": "Inner", "_timeScale": 2)") +
                       R"(, "Back": )" + nesting(R"("_target": "Inner", "_timeScale": 2, "_reversed": true)") +
                       R"(, "A": )" + nesting(R"("_target": "B", "_customDuration": true)") + R"(, "B": )" +
                       nesting(R"("_target": "A", "_customDuration": true)") + "}}");
  // At twice the speed 3 seconds take 1.5, and 0.5 seconds outside are 1 second inside. Reversed,
  // that is 3 - 1 = 2.
  for (const auto& [name, innerTime] : {std::pair("Fast", 1.f), {"Back", 2.f}}) {
    EXPECT_EQ(ManagerOf(root, name).timeline()->duration(), 1.5f);
    ManagerOf(root, name).timeline()->setTimePassed(0.5f);
    EXPECT_FLOAT_EQ(root.Find("Inner")->transform().position().x, innerTime);
  }

  // A holds B and B holds A. The element of B that leads back to A is left out and reported once,
  // and playing adds no further error.
  ManagerOf(root, "A").run(Action::PlayForwards);
  Wait(2);
  EXPECT_THAT(log.errors(), ElementsAre("Element in animation is invalid. Skipping broken element. Parent=B"));
}

TEST_F(TimelineTest, ANestedTimelineWhoseManagerIsGoneTakesTheOuterTimesUnconverted) {
  Entity& root = Build(R"({"children": {"Ball": {}, "Inner": {"components": {"SwayTweenManagerV2": {"_timeline": [
      {"type": "LocalPositionX", "_target": "../Ball", "_start": 0, "_end": 3, "_duration": 3}]}}},
    "Outer": {"components": {"SwayTweenManagerV2": {"_timeline": [
      {"type": "TweenManager", "_target": "Inner", "_timeScale": 2}]}}}}})");
  SwayTweenManagerV2& outer = ManagerOf(root, "Outer");
  EXPECT_EQ(outer.timeline()->duration(), 1.5f);
  root.Find("Inner")->DestroyNow();
  for (const float time : {0.5f, 1.25f}) {
    // With Inner alive, the time scale of 2 would turn 0.5 into 1. Now 0.5 and 1.25 arrive as they
    // are. Ball stands beside Inner, so it is still there to show it.
    outer.timeline()->setTimePassed(time);
    EXPECT_FLOAT_EQ(root.Find("Ball")->transform().localPosition().x, time);
  }
}

TEST_F(TimelineTest, AnElementThatAsksForItsOwnTimelineGetsAnEmptyOneAndTheBuildGoesOn) {
  types().AddAs<ISerializedTweenTimelineElement, Asking>("Asking");
  Entity& root = Build(R"({"children": {"M": {"components": {"SwayTweenManagerV2": {"_timeline": [
      {"type": "Asking", "_target": "."},
      {"type": "LocalPositionX", "_target": ".", "_start": 0, "_end": 3, "_duration": 2}]}}}}})");
  SwayTweenManagerV2& manager = ManagerOf(root, "M");
  // The empty timeline goes only to the element that asked. The finished one has the 2 seconds of
  // the element after it.
  EXPECT_EQ(manager.timeline()->duration(), 2);
  EXPECT_THAT(log.errors(), ElementsAre("Cyclical timeline building was detected. Parent=M"));
}

}  // namespace
}  // namespace Quillkit
