/*
 * Steps frames by hand and checks what tweens write, when they complete and how they end early.
 * Many tests start Count, which records its values in written and adds kCompleted when its
 * completion runs, so one list shows values, completion and their order. Steps of a quarter of a
 * second make those values 1, 2, 3 and 4. Later tests cover tasks that await a tween, groups,
 * shakes, paths and tweens built from content.
 */
#include "engine/tweening/tween.h"

#include <gmock/gmock.h>

#include "engine/tweening/register.h"
#include "engine/tweening/tween_animation.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Stands among the written values where the completion ran.
constexpr float kCompleted = -1;

class TweenTest : public EngineTest {
 protected:
  /// Goes from 0 to 4 in four quarters of a second.
  TweenHandle Count(std::function<void(float)> beforeWrite = [](float) {}) {
    const auto write = [this, beforeWrite](float value) {
      // Runs before the value is recorded, so a throw keeps the value out of the list, while a
      // kill from here still lets it in.
      beforeWrite(value);
      written.push_back(value);
    };
    return TweenRange(entity.lifetime(), 0.f, 4, 1, write).SetEase(Ease::Linear).OnComplete([this] {
      written.push_back(kCompleted);
    });
  }

  void Quarters(int count) { Step(count, 0.25f); }

  Entity& entity = Entity::Create("Target");
  Transform& transform = entity.transform();
  std::vector<float> written;
  // A member rather than a local, so that setters and completions can reach the running tween
  // through this.
  TweenHandle tween;
};

Task<> MoveThenNote(Handle<Transform> target, std::vector<float>* written) {
  // The task goes on only if the tween completes, so kCompleted in the list proves that it did.
  co_await TweenLocalPosition(target, {4, 0, 0}, 1).SetEase(Ease::Linear);
  written->push_back(kCompleted);
}

TEST_F(TweenTest, ReadsItsStartAtTheFirstStepAndEndsOnTimeAndOnTheExactValue) {
  tween = TweenLocalPosition(transform, {0.1f, 0, 0}, 0.2f);
  // Set after the tween was made, yet it is the start used: halfway the default ease has covered
  // 0.75 of the 100 units, which gives 100.1 - 75 = 25.1.
  transform.SetLocalPosition({100.1f, 0, 0});
  Step(6);
  EXPECT_NEAR(transform.localPosition().x, 25.1f, 1e-3) << "the default ease";
  Step(6);
  // Compared exactly, because a start plus a scaled difference could miss 0.1 by a rounding error.
  EXPECT_EQ(transform.localPosition().x, 0.1f);
  EXPECT_TRUE(tween.isComplete());
  EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenTest, AZeroDurationEndsAtTheFirstStep) {
  tween = TweenLocalScale(transform, {2, 2, 2}, 0);
  // Even with no duration, nothing is written until a step runs.
  EXPECT_EQ(transform.localScale().x, 1);
  Step();
  EXPECT_EQ(transform.localScale().x, 2);
  EXPECT_TRUE(tween.isComplete());
}

TEST_F(TweenTest, KillSkipsTheCompletionAndCompleteWritesTheEndFirst) {
  tween = Count();
  Quarters(1);
  tween.Kill();
  // Does nothing after the Kill, so the first tween leaves only its 1. The second is completed
  // before any step and therefore goes straight to 4.
  tween.Complete();
  Count().Complete();
  Quarters(5);
  EXPECT_THAT(written, ElementsAre(1, 4, kCompleted));
}

TEST_F(TweenTest, CanBeKilledFromItsLastSetter) {
  tween = Count([this](float value) {
    // The member is emptied before the Kill. The 4 is still recorded, since the write already
    // under way finishes, but the completion is skipped.
    if (value == 4) std::exchange(tween, {}).Kill();
  });
  Quarters(5);
  EXPECT_THAT(written, ElementsAre(1, 2, 3, 4));
}

TEST_F(TweenTest, CanBeCompletedFromItsSetter) {
  tween = Count([this](float) {
    // Completing from within a write waits until that write is done, which is why 1 stands before
    // 4. The Kill that follows does not take the completion back.
    tween.Complete();
    tween.Kill();
  });
  Quarters(5);
  EXPECT_THAT(written, ElementsAre(1, 4, kCompleted));
}

TEST_F(TweenTest, OneStartedByACompletionWaitsForTheNextFrame) {
  // Replaces the completion that Count had set, so no kCompleted appears. The new tween starts
  // during the fourth quarter and first writes in the fifth.
  tween = Count().OnComplete([this] { tween = Count(); });
  Quarters(5);
  EXPECT_THAT(written, ElementsAre(1, 2, 3, 4, 1));
}

TEST_F(TweenTest, EndsWithAnyOfItsLifetimesEvenFromItsOwnSetter) {
  Entity& other = Entity::Create("Other");
  // Bound to two lifetimes; the end of the linked one is enough, so this tween never writes.
  Count().SetLink(other.lifetime());
  other.DestroyNow();
  // The entity goes away during the first write. That write still finishes and records its 1, and
  // nothing follows it.
  Count([this](float) { entity.DestroyNow(); });
  Quarters(5);
  EXPECT_THAT(written, ElementsAre(1));
}

TEST_F(TweenTest, ASetterThatThrowsIsLoggedOnceAndEndsOnlyItsTween) {
  Count([](float) { throw std::runtime_error("broken"); });
  Count();
  Quarters(2);
  EXPECT_THAT(written, ElementsAre(1, 2));
  // Two steps but one error, so the failing tween was not run again, while its neighbour went on.
  EXPECT_THAT(log.TakeErrors(), SizeIs(1));
}

TEST_F(TweenTest, WaitsOutItsDelayAndLoops) {
  Count().SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
  Quarters(12);
  // Two quarters of delay end with the start value 0. Then come four quarters up and four down,
  // with the turning value 4 written once, and the completion runs after the last loop only.
  EXPECT_THAT(written, ElementsAre(0, 1, 2, 3, 4, 3, 2, 1, 0, kCompleted));
}

TEST_F(TweenTest, OnlyAnUnscaledOneMovesWhileTimeStandsStill) {
  Time::SetTimeScale(0);
  const TweenHandle scaled = Count();
  tween = Count().SetUnscaled();
  Quarters(4);
  EXPECT_FALSE(scaled.isComplete());
  EXPECT_TRUE(tween.isComplete());
}

TEST_F(TweenTest, ATaskResumesAtTheCompletionAndTakesItsTweenAlongWhenDropped) {
  TaskSlot slot;
  slot.Start(AppLifetime(), MoveThenNote(transform, &written));
  Quarters(1);
  slot.Cancel();
  Quarters(4);
  // Dropping the task after one quarter also ended its tween, or the target would have moved on
  // from 1.
  EXPECT_EQ(transform.localPosition().x, 1);

  slot.Start(AppLifetime(), MoveThenNote(transform, &written));
  Quarters(4);
  // A single entry: the cancelled task never resumed, and the second one did.
  EXPECT_THAT(written, ElementsAre(kCompleted));
}

TEST_F(TweenTest, ATaskThatAwaitsAKilledTweenEndsQuietly) {
  TaskSlot slot;
  slot.Start(AppLifetime(), MoveThenNote(transform, &written));
  entity.Destroy();
  Quarters(2);
  EXPECT_FALSE(slot.isRunning());
  EXPECT_THAT(written, IsEmpty());
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(TweenTest, TurnsTheShortestWay) {
  // From 350 to 30 the short way is 40 degrees forwards, so halfway is 370, which is 10. Going
  // backwards would pass 190.
  transform.SetLocalAngle(350);
  TweenLocalAngle(transform, 30, 1).SetEase(Ease::Linear);
  Quarters(2);
  EXPECT_FLOAT_EQ(transform.localAngle(), 10);
}

TEST_F(TweenTest, AFadeLeavesTheOtherChannelsToAColourTween) {
  struct Lamp final : Component {
    Color color() const { return shown; }
    void SetColor(Color color) { shown = color; }
    Color shown = Color::kRed;
  };
  Lamp& lamp = entity.AddComponent<Lamp>();
  TweenColor(lamp, Color::kBlue, 0.25f);
  TweenAlpha(lamp, 0, 1).SetEase(Ease::Linear);
  Quarters(2);
  // The colour tween ended after one quarter. A fade that wrote back the whole colour it had
  // started with would bring the red back here.
  EXPECT_EQ(lamp.shown, Color(0, 0, 1, 0.5f));
}

TEST_F(TweenTest, AGroupLastsAsLongAsItsLongestMemberAndEndsThemAll) {
  const TweenHandle grow = TweenLocalScale(transform, {2, 2, 2}, 0.25f);
  tween = TweenHandle::Together(entity.lifetime(), {grow, Count()});
  Quarters(2);
  EXPECT_TRUE(grow.isComplete());
  EXPECT_FALSE(tween.isComplete());
  // Completing the group completes the member still running, which adds 4 and kCompleted. Killing
  // the second group ends both members before they write.
  tween.Complete();
  TweenHandle::Together(entity.lifetime(), {Count(), Count()}).Kill();
  Quarters(2);
  EXPECT_THAT(written, ElementsAre(1, 2, 4, kCompleted));
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndKeepsOtherMoves) {
  TweenShake(transform, 1, {.strength = 0.5f});
  float furthest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    furthest = std::max(furthest, Magnitude(transform.localPosition()));
  }
  EXPECT_NEAR(furthest, 0.5f, 1e-3);
  // Moved in the middle of the shake. The move survives only if the shake adds and removes its own
  // offset instead of restoring a remembered position.
  transform.Translate({7, 0, 0});
  Wait(0.5f);
  EXPECT_NEAR(Distance(transform.localPosition(), Vector3(7, 0, 0)), 0, 1e-4);
}

TEST_F(TweenTest, APathIsFlownAtAnEvenSpeed) {
  // The 3 is a speed in units per second. The control points are uneven on purpose, since plain
  // curve progress would then speed up and slow down.
  tween = TweenLocalPath(transform, {{.end = {4, 0, 0}, .startControl = {0, 0.1f, 0}, .endControl = {4, 5, 0}}}, 3);
  // The step runs inside the condition, so the last one, which may be shorter, ends the loop
  // without being measured.
  for (Vector3 last(0); Step(), !tween.isComplete(); last = transform.localPosition()) {
    ASSERT_NEAR(Distance(last, transform.localPosition()), 3 * kFrameSeconds, 1e-3);
  }
  EXPECT_EQ(transform.localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, ATweenFromContentPlaysBothWaysFromTheStartThatItFirstRead) {
  // Must come before Build, which has to know the TweenAnimation component.
  RegisterTweening(types());
  Entity& drawer = Build(R"({"position": [1, 0], "components": {
      "TweenAnimation": {"endValue": [4, 0, 0], "relative": true, "ease": "Linear"}}})");
  const auto note = [&] { written.push_back(drawer.transform().localPosition().x); };
  tween = drawer.RequireComponent<TweenAnimation>().tween().OnComplete(note).OnRewind(note);
  Quarters(4);
  // A tween from content waits until it is played; time alone does not move it.
  EXPECT_THAT(written, IsEmpty());

  tween.PlayForwards();
  Quarters(9);
  tween.PlayBackwards();
  Quarters(1);
  // One quarter back from the end at 1 + 4 = 5 is 4. The other two entries come from the
  // completion at 5 and the rewind at 1.
  note();
  Quarters(9);
  EXPECT_THAT(std::exchange(written, {}), ElementsAre(5, 4, 1));

  tween.PlayBackwards();
  Quarters(1);
  tween.Complete();
  tween.Rewind();
  // Playing backwards while already at the start reports the rewind once more, which gives the
  // first 1. The end is still 5, so the relative value was not added to a newly read start.
  EXPECT_THAT(written, ElementsAre(1, 5, 1));
  EXPECT_TRUE(tween.isAtStart());
}

}  // namespace
}  // namespace Engine
