/*
 * Checks delays, repetitions, intervals, frame hooks and task queues by counting frames. Most
 * tests start something with an action from NoteFrame, step the engine and compare the collected
 * frame numbers with those worked out by hand. A step without a given length advances time by a
 * sixtieth of a second, so half a second is 30 frames. Queue tests run without an engine: the test
 * completes promises itself, and a single story string fixes the order in which starts and results
 * follow each other.
 */
#include "toolkit/async/async.h"

#include <gmock/gmock.h>

#include <limits>
#include <unordered_set>

#include "support/engine_test.h"
#include "toolkit/async/async_queue.h"
#include "toolkit/async/async_sequence.h"
#include "toolkit/async/coroutine_interval.h"

namespace Quillkit {
namespace {

using testing::ElementsAre;

class ASyncTest : public EngineTest {
 protected:
  /// Notes the frame in which it is called, and asks to be called again.
  ASync::Repeated NoteFrame() {
    // The returned function writes to the fixture, so it must not run after the test's end. Its
    // true asks for another call, which matters only to repetitions; one-time delays take the same
    // function and still run once.
    return [this] {
      frames.push_back(Time::frameCount());
      return true;
    };
  }

  std::vector<std::int64_t> frames;
  Entity& entity = Entity::Create("Thing");
};

// Late is subscribed before update, yet the story has update first, so the order comes from the
// frame and not from the subscriptions. The last Step adds nothing: subscriptions made through the
// destroyed host are gone, although the entity that tracks them still lives.
TEST_F(ASyncTest, TheHostTurnsHooksIntoStreamsAndIsMadeAnewWhenDestroyed) {
  std::string story;
  const IRxObservable2<Unit> firstStream = ASync::onUpdate();
  ASync::onLateUpdate().Subscribe(entity.tracker(), [&] { story += "late "; });
  ASync::onUpdate().Subscribe(entity.tracker(), [&] { story += "update "; });
  ASync::onAppPause().Subscribe(entity.tracker(), [&](bool paused) { story += paused ? "pause " : "resume "; });
  ASync::onAppQuit().Subscribe(entity.tracker(), [&] { story += "quit"; });
  Step();
  runtime.SetPaused(true);
  runtime.SetPaused(false);
  EXPECT_TRUE(ASync::hasFocus().value());
  runtime.SetFocused(false);
  EXPECT_FALSE(ASync::hasFocus().value());
  runtime.Quit();

  ASync::behaviour().entity().DestroyNow();
  EXPECT_NE(ASync::onUpdate(), firstStream);
  Step();
  EXPECT_EQ(story, "update late pause resume quit");
}

// Room is the active scene when everything starts, so unloading it would also end the host's
// routine if the host lived there. The noted frame 3 shows that it doesn't, while the delay bound
// to "Shown" must never run.
TEST_F(ASyncTest, HostRoutinesOutliveASceneAndTrackedOnesEndWithEvenAnInactiveEntity) {
  Scene& scene = runtime.CreateScene("Room");
  runtime.SetActiveScene(scene);
  Entity& hidden = Entity::Create("Hidden");
  hidden.SetActive(false);
  const ICoroutine tracked = ASync::EveryFrame([] { return true; });
  hidden.tracker().Track(tracked);
  ASync::onUpdate().Subscribe(hidden.tracker(), [] {});
  ASync::AfterXFrames(3, NoteFrame());
  ASync::AfterXFrames(Entity::Create("Shown"), 3, [] { ADD_FAILURE(); });
  scene.Unload();
  Step(4);
  EXPECT_THAT(frames, ElementsAre(3));
  EXPECT_EQ(tracked.state(), CoroutineState::Stopped);
  EXPECT_EQ(ASync::onUpdate().subscriberCount(), 0);
}

// Each case is measured from the current frame. A zero delay in game time still waits one frame,
// but in real time it runs at once. An owner that is already destroyed doesn't cancel its delay:
// 0.5 seconds still end after 30 frames.
TEST_F(ASyncTest, EachDelayRunsInItsFrame) {
  const Handle<Component> dead = Entity::Create("Gone").AddComponent<Component>();
  dead->entity().DestroyNow();
  const auto inRealTime = TimeScale::Realtime;
  const std::vector<std::pair<std::function<void(ASync::Action)>, int>> cases{
      {[](auto action) { ASync::AfterXFrames(0, action); }, 0},
      {[](auto action) { ASync::AfterXFrames(2, action); }, 2},
      {[](auto action) { ASync::NextFrame(action); }, 1},
      {[](auto action) { ASync::WithDelay(0, action); }, 1},
      {[&](auto action) { ASync::WithDelay(0.5f, action, dead); }, 30},
      {[&](auto action) { ASync::WithDelay(0, action, {}, inRealTime); }, 0},
      {[&](auto action) { ASync::WithDelay(1, action, {}, inRealTime); }, 60},
      {[](auto action) { TimeContextU::playMode().WithBehaviour({}).After(Duration(0), action); }, 0},
      {[](auto action) { ASync::WithDelayFuture(0.25f).Subscribe(action); }, 15},
  };
  for (const auto& [start, expectedFrames] : cases) {
    frames.clear();
    const std::int64_t due = Time::frameCount() + expectedFrames;
    start(NoteFrame());
    // 70 frames go beyond the longest delay, 60, so a second call or a leftover from this case
    // would be noticed before the next one clears the list.
    Step(70);
    EXPECT_THAT(frames, ElementsAre(due)) << expectedFrames;
  }
}

// With a time scale of 0 the one-second delay never falls due in 130 frames. EveryXSeconds goes on
// regardless, and its first call comes at once: frames 0, 60 and 120.
TEST_F(ASyncTest, StoppedGameTimeHoldsDelaysButNotRepetitionsInSeconds) {
  Time::SetTimeScale(0);
  ASync::WithDelay(1, [] { ADD_FAILURE(); });
  ASync::EveryXSeconds(1, NoteFrame());
  Step(130);
  EXPECT_THAT(frames, ElementsAre(0, 60, 120));
}

// Four calls are one at the start and one for each of three steps; the variant with a delay lacks
// the first. The step after Dispose must add none.
TEST_F(ASyncTest, RepetitionsWithoutAPeriodWaitAFrame) {
  const std::vector<std::pair<std::function<ICoroutine()>, std::size_t>> cases{
      {[&] { return ASync::EveryFrame(NoteFrame()); }, 4},
      {[&] { return ASync::EveryXSeconds(0, NoteFrame()); }, 4},
      {[&] { return ASync::EveryXSecondsWithDelay(-1, NoteFrame()); }, 3},
      {[&] { return TimeContextU::realTime().EveryForever([] { return Duration(0); }, NoteFrame()); }, 4},
      {[&] { return ASync::StartCoroutine(ASync::EveryFrameEnumerator(NoteFrame())); }, 4},
  };
  for (const auto& [start, calls] : cases) {
    frames.clear();
    const ICoroutine repetition = start();
    Step(3);
    repetition.Dispose();
    Step();
    EXPECT_EQ(frames.size(), calls);
  }
}

// The subscriber hangs on the app's tracker, so only the end of the entity's tracker can silence
// it. Ticks come at frames 30 and 60; without the Destroy after frame 70, more would follow at 90
// and 120.
TEST_F(ASyncTest, TicksEndWithTheirTracker) {
  const auto [ticks, repetition] =
      ASync::EveryXObservable(entity.tracker(), [](auto tick) { return ASync::EveryXSecondsWithDelay(0.5f, tick); });
  ticks.Subscribe(AppTracker(), NoteFrame());
  Step(70);
  entity.Destroy();
  Step(70);
  EXPECT_THAT(frames, ElementsAre(30, 60));
}

TEST_F(ASyncTest, APhysicsDelayRunsOnceEvenIfItThrows) {
  const int componentsBefore = entity.componentCount();
  ASync::WithDelayFixedUpdate(entity, 0.0000005f, NoteFrame());
  // The call returns a function that cancels, and the trailing parentheses call it immediately, so
  // the action must never run.
  ASync::WithDelayFixedUpdate(entity, 0.02f, [] { ADD_FAILURE(); })();
  const auto cancel = ASync::WithDelayFixedUpdate(entity, 0.04f, NoteFrame());
  ASync::WithDelayFixedUpdate(entity, 0.06f, [] { throw Exception("broken"); });
  Step(2, Time::kFixedDeltaTime);
  // Each of these frames has time for three physics steps, so a delay that stayed alive after
  // throwing could log "broken" more than once.
  Step(2, 3 * Time::kFixedDeltaTime);
  // Cancelling comes too late here, since the action already ran in frame 2, and it must do no
  // harm. Whether a delay ran, threw or was cancelled, the entity's component count returns to its
  // old value.
  cancel();
  EXPECT_THAT(frames, ElementsAre(0, 2));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
  EXPECT_EQ(entity.componentCount(), componentsBefore);
}

// The first wait is 0.5 seconds, up to frame 30. The action then sees one noted frame and asks for
// 0.25 more, up to frame 45, where it sees two and returns None. That ends the repetition as
// Finished, not Stopped.
TEST_F(ASyncTest, ARepetitionGoesOnForAsLongAsItsActionGivesDelays) {
  const ICoroutine repetition = TimeContextU::unscaledTime().Every(Duration(0.5f), [&] {
    NoteFrame()();
    return frames.size() < 2 ? Some(Duration(0.25f)) : None;
  });
  Step(100);
  EXPECT_THAT(frames, ElementsAre(30, 45));
  EXPECT_EQ(repetition.state(), CoroutineState::Finished);
}

// Covers both answers an action can give after disposing its own repetition. Neither may turn
// Stopped into another state or make the delay function be asked a second time, though 30 frames
// hold five periods of 0.1 seconds.
TEST_F(ASyncTest, ARepetitionDisposedByItsOwnActionStaysStopped) {
  for (const bool wantsMore : {true, false}) {
    int delays = 0;
    ICoroutine repetition;
    const auto stopItself = [&] {
      repetition.Dispose();
      EXPECT_EQ(repetition.state(), CoroutineState::Stopped);
      return wantsMore;
    };
    // Every waits before its first call, so the variable is assigned by the time stopItself uses
    // it.
    repetition = TimeContextU::playMode().Every([&] { return ++delays, Duration(0.1f); }, stopItself);
    Step(30);
    EXPECT_EQ(repetition.state(), CoroutineState::Stopped);
    EXPECT_EQ(delays, 1);
  }
}

// Time moves only inside the loop body, by 0.2 seconds a turn. Of 0.5 seconds that gives 0, 40 and
// 80 percent; the next turn would be at 120 and is given as 100, or left out when the finish flag
// is false.
TEST_F(ASyncTest, AnIntervalGivesOneValueForEachFrame) {
  const auto valuesOf = [&](const CoroutineInterval& interval) {
    std::vector<long> values;
    for (const Percentage progress : interval) {
      values.push_back(std::lround(progress.value100()));
      Step(1, 0.2f);
    }
    return values;
  };
  EXPECT_THAT(valuesOf(CoroutineInterval(Duration(0.5f))), ElementsAre(0, 40, 80, 100));
  EXPECT_THAT(valuesOf(CoroutineInterval(Duration(0.5f), TimeScale::Realtime, false)), ElementsAre(0, 40, 80));
  EXPECT_THAT(valuesOf(CoroutineInterval(Duration(0))), ElementsAre(0));
  EXPECT_THROW(CoroutineInterval(Duration(1), static_cast<TimeScale>(9)), ArgumentError);
}

// Five intervals go in and the first two are equal, so four remain: clock, end and finish flag
// each make a difference. Flipping only the flag changes the hash by exactly 1, and the hash fits
// in 32 bits.
TEST_F(ASyncTest, EqualIntervalsHashAlikeAndTheFinishFlagIsTheLowestBit) {
  const auto interval = [](const ITimeContext& clock, float end, bool alwaysFinish) {
    return CoroutineInterval(clock, Duration(0.25f), Duration(end), alwaysFinish);
  };
  const std::unordered_set<CoroutineInterval, DefaultHash<CoroutineInterval>> seen = {
      interval(TimeContextU::playMode(), 1, true), interval(TimeContextU::playMode(), 1, true),
      interval(TimeContextU::playMode(), 1, false), interval(TimeContextU::realTime(), 1, true),
      interval(TimeContextU::playMode(), 2, true)};
  EXPECT_EQ(seen.size(), 4u);
  const std::size_t finishing = interval(TimeContextU::playMode(), 1, true).Hash();
  EXPECT_EQ(finishing ^ interval(TimeContextU::playMode(), 1, false).Hash(), 1u);
  EXPECT_LE(finishing, std::numeric_limits<std::uint32_t>::max());
}
// The first item runs alone at once and the rest follow in groups of 10 / 3 = 3 a frame. With no
// parts, or more parts than items, one item runs each frame, so as many steps as items are enough.
TEST_F(ASyncTest, WorkIsSpreadOverFrames) {
  const auto framesFor = [&](int items, int parts) {
    std::vector<std::int64_t> offsets;
    const auto note = [&, start = Time::frameCount()](int, int) { offsets.push_back(Time::frameCount() - start); };
    ASync::StartCoroutine(ASync::OverNYieldInstructions(std::vector<int>(items), parts, note));
    Step(items);
    return offsets;
  };
  EXPECT_THAT(framesFor(10, 3), ElementsAre(0, 1, 1, 1, 2, 2, 2, 3, 3, 3));
  EXPECT_THAT(framesFor(3, 0), ElementsAre(0, 1, 2));
  EXPECT_THAT(framesFor(3, 5), ElementsAre(0, 1, 2));
}

TEST_F(ASyncTest, ARoutineCompletesItsPromise) {
  const Future<int> result = ASync::StartCoroutine<int>(
      [](const Promise<int>& promise) { return ASync::NextFrameEnumerator([promise] { promise.Complete(4); }); });
  Step();
  EXPECT_EQ(result.CurrentValue(), Some(4));
}

/// Tasks that are numbered by their argument, and that the test completes.
class ASyncQueueTest : public testing::Test {
 protected:
  // A negative number fails before anything is noted, standing for a task that can't start. Other
  // numbers must be below 3, the size of the promise array.
  Future<int> StartTask(int number) {
    if (number < 0) throw Exception("broken");
    story += " start" + std::to_string(number);
    return promises[number].future();
  }

  std::array<Promise<int>, 3> promises;
  std::string story;
  // Runs one task at a time. It is declared last and so destroyed first, while the promises and
  // the story that its function uses still exist.
  ASyncNAtATimeQueue<int, int> queue{[this](int number) { return StartTask(number); }};
};

// Completing 0 frees the place, and the queue fills it with 1 before it passes the result on;
// hence "start1" stands before "got0".
TEST_F(ASyncQueueTest, TheNextTaskStartsBeforeTheCallerHearsOfTheLast) {
  for (const int number : {0, 1, 2}) queue.Enqueue(number).Subscribe([&](int r) { story += " got" + ToText(r); });
  EXPECT_EQ(queue.queued(), 2u);
  for (const int number : {0, 1, 2}) promises[number].Complete(number);
  EXPECT_EQ(story, " start0 start1 got0 start2 got1 got2");
  EXPECT_EQ(queue.running(), 0u);
}

// After the throw, 0 can still start, so the failed task holds no place. After Dispose, completing
// 0 neither starts the waiting 1 nor lowers the running count.
TEST_F(ASyncQueueTest, AFailedStartGivesItsPlaceBackButADisposedQueueKeepsIt) {
  EXPECT_THROW(queue.Enqueue(-1), Exception);
  queue.Enqueue(0);
  queue.Enqueue(1);
  queue.Dispose();
  promises[0].Complete(0);
  EXPECT_EQ(story, " start0");
  EXPECT_EQ(queue.running(), 1u);
}

// A function may also take the promise itself and complete it before returning. Enqueue then hands
// back a finished future, and the place is already free.
TEST_F(ASyncQueueTest, TasksMayCompleteTheirPromiseAtOnce) {
  const ASyncNAtATimeQueue<int, int> doubling([](int number, Promise<int> result) { result.Complete(2 * number); });
  EXPECT_EQ(doubling.Enqueue(4).CurrentValue(), Some(8));
  EXPECT_EQ(doubling.running(), 0u);
}

// Task 0 starts inside InAsyncSeq, before there is a subscriber, who first hears None. Completing
// it publishes 5 and only then starts task 1.
TEST_F(ASyncQueueTest, ASequencePublishesEachResultBeforeItsNextStep) {
  const auto latest = ASync::InAsyncSeq(std::vector{0, 1}, [&](int number) { return StartTask(number); });
  const Subscription watching =
      latest.Subscribe(NoOpDisposableTracker::instance(), [&](Option<int> result) { story += " " + ToText(result); });
  promises[0].Complete(5);
  promises[1].Complete(6);
  EXPECT_EQ(story, " start0 None Some(5) start1 Some(6)");
}

}  // namespace
}  // namespace Quillkit
