/*
 * Checks the life of tasks: when they resume, what drops them, where their failures go and how
 * sources, semaphores and timeouts treat those who wait. The small coroutines of the fixture are
 * combined into chains and spawned on the lifetime of the app or of an entity, and each notes an
 * event only when what it waited for has succeeded. Steps last 0.1 s, so a delay of 0.3 s ends in
 * the third.
 */
#include <gmock/gmock.h>

#include "engine/async/completion_source.h"
#include "engine/async/semaphore.h"
#include "engine/scene/runtime.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TaskTest : public testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(0.1f);
  }

  // The event and the awaited task are taken by value, so they live in this task's frame and are
  // freed with it.
  Task<> Note(std::string event, Task<> after) {
    co_await after;
    events.push_back(event);
  }

  Task<> Do(Task<> after, std::function<void()> action) {
    co_await after;
    action();
  }

  // With zero seconds it never waits, so the task is finished as soon as it is made. Delay(0), by
  // contrast, takes until the next step.
  static Task<int> Answer(float seconds) {
    if (seconds > 0) co_await Delay(seconds);
    co_return 42;
  }

  static Task<> Fail(float seconds) {
    co_await Answer(seconds);
    throw Exception("failed");
  }

  static Task<> At(Phase phase) { co_await Yield(phase); }

  LogCapture log;
  std::vector<std::string> events;
  Runtime runtime;
  Entity& entity = Entity::Create("owner");
};

TEST_F(TaskTest, RunsToItsFirstRealWait) {
  Spawn(entity.lifetime(), Note("at once", WithoutResult(Answer(0))));
  Spawn(entity.lifetime(), Note("zero", Delay(0)));
  Spawn(entity.lifetime(), Note("late", Delay(0.3f)));
  EXPECT_THAT(events, ElementsAre("at once"));
  Step(2);
  EXPECT_THAT(events, ElementsAre("at once", "zero"));
  Step();
  EXPECT_EQ(events.back(), "late");
  // A negative delay does not throw when it is made; the error is kept in the task until its
  // result is taken.
  EXPECT_THROW(Delay(-1).TakeResult(), ArgumentError);
}

TEST_F(TaskTest, AWaitBegunAtItsOwnPointResumesAFrameLater) {
  Spawn(AppLifetime(), Do(At(Phase::Update), [&] {
          // This starts during the update of the first frame, whose update point is already taken,
          // so the wait lasts until the second. The end of the first frame is still ahead and can
          // be used at once.
          Spawn(AppLifetime(), Note("update", At(Phase::Update)));
          Spawn(AppLifetime(), Note("next frame's end", WaitForNextFrame(Phase::EndOfFrame)));
          Spawn(AppLifetime(), Note("end", At(Phase::EndOfFrame)));
        }));
  Step();
  EXPECT_THAT(events, ElementsAre("end"));
  Step();
  EXPECT_THAT(events, ElementsAre("end", "update", "next frame's end"));
}

TEST_F(TaskTest, OnlyUnscaledDelaysEndWhileTimeStandsStill) {
  Time::SetTimeScale(0);
  Spawn(AppLifetime(), Note("scaled", Delay(0.2f)));
  Spawn(AppLifetime(), Note("unscaled", Delay(0.2f, TimeKind::Unscaled)));
  Step(10);
  EXPECT_THAT(events, ElementsAre("unscaled"));
}

TEST_F(TaskTest, IsDroppedWithItsEntityAndFreesItsLocals) {
  const auto local = std::make_shared<int>();
  Spawn(entity.lifetime(), Do(Delay(0.3f), [local] { ADD_FAILURE(); }));
  entity.Destroy();
  Step();
  // The action holds a copy of local, so a count of 1 proves that the dropped task freed it. The
  // steps after that would run the action if the task were still waiting.
  EXPECT_EQ(local.use_count(), 1);
  Step(5);
}

TEST_F(TaskTest, MayEndItsOwnLifetimeOrReplaceItselfFromDeepInside) {
  // The innermost action destroys the entity whose lifetime the whole chain runs on, so the Note
  // around it must not go on.
  Spawn(entity.lifetime(), Note("never", Do(Delay(0), [&] { entity.DestroyNow(); })));
  TaskSlot slot;
  slot.Start(AppLifetime(),
             Note("never", Do(Delay(0), [&] { slot.Start(AppLifetime(), Note("replacement", Delay(0))); })));
  // The replacement is started during this step, so its own Delay(0) ends only in the next one.
  Step();
  EXPECT_TRUE(slot.isRunning());
  Step();
  EXPECT_THAT(events, ElementsAre("replacement"));
  EXPECT_FALSE(slot.isRunning());
}

TEST_F(TaskTest, AFailureIsLoggedOnceUnlessSomebodyTakesIt) {
  TaskSlot slot;
  slot.Start(AppLifetime(), Note("never", Fail(0.1f)));
  Spawn(AppLifetime(), Fail(0));
  // WhenAll waits for the slowest task even though the other has failed, and then hands the
  // failure to whoever takes the result. That one is not logged, which leaves two errors in the
  // log.
  Task<> all = WhenAll(Fail(0.1f), Note("slowest", Delay(0.3f)));
  Step(2);
  EXPECT_FALSE(all.isDone());
  Step();
  EXPECT_THROW(all.TakeResult(), Exception);
  EXPECT_THAT(events, ElementsAre("slowest"));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("failed"), HasSubstr("failed")));
}

TEST_F(TaskTest, ACompletionSourceResumesEveryWaiterThatIsStillThere) {
  const CompletionSource<int> source;
  Task<int> second;
  // The first waiter drops the second while the source is still resuming its waiters, so the
  // source has to pass over one that is gone.
  Spawn(AppLifetime(), Do(WithoutResult(source.task()), [&] { second = {}; }));
  second = source.task();
  Task<int> third = source.task();
  EXPECT_TRUE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetResult(2));
  // The waiter and a task asked for afterwards both get the first result: 1 + 1 = 2.
  EXPECT_EQ(third.TakeResult() + source.task().TakeResult(), 2);
}

TEST_F(TaskTest, WorkRunOnAnotherLifetimeOutlivesItsWatcherAndTheOtherWayRound) {
  Spawn(entity.lifetime(), Note("never", RunOn(AppLifetime(), Note("work", Delay(0.3f)))));
  Task<> watcher = Note("never", RunOn(entity.lifetime(), Delay(0.3f)));
  entity.Destroy();
  Step(3);
  EXPECT_THAT(events, ElementsAre("work"));
  // The work goes with the entity, and the watcher then counts as done without going on to note
  // its event.
  EXPECT_TRUE(watcher.isDone());
  watcher = {};
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(TaskTest, ATimeoutLeavesTheWorkRunning) {
  auto inTime = WithTimeout(AppLifetime(), Answer(0.1f), 0.3f);
  auto tooSlow = WithTimeout(AppLifetime(), Note("work", Delay(0.6f)), 0.3f);
  Step(4);
  EXPECT_EQ(inTime.TakeResult(), Some(42));
  EXPECT_TRUE(tooSlow.TakeResult().isNone());
  // Six steps in all bring the work to its 0.6 s, after its timeout has already given None.
  Step(2);
  EXPECT_THAT(events, ElementsAre("work"));
}

TEST_F(TaskTest, ASemaphoreServesInOrderAndGetsBackThePlacesOfDroppedTasks) {
  const Semaphore semaphore;
  Task<Semaphore::Permit> holder = semaphore.Acquire();
  Task<Semaphore::Permit> impatient = semaphore.Acquire();
  Spawn(AppLifetime(), Note("early", WithoutResult(semaphore.Acquire())));
  Step();
  // The permit was never taken out of the task, so dropping the task gives its place back.
  // Dropping the next in line as well must pass the place on to "early" and not lose it.
  holder = {};
  impatient = {};
  Spawn(AppLifetime(), Note("late", WithoutResult(semaphore.Acquire())));
  Step(2);
  EXPECT_THAT(events, ElementsAre("early", "late"));
  EXPECT_EQ(semaphore.freePlaces(), 1);
}

TEST_F(TaskTest, AnAsyncValueReportsAnEqualWrite) {
  AsyncValue<int> value(3);
  Task<int> next = value.Next();
  value.Set(3);
  EXPECT_EQ(next.TakeResult(), 3);
  // Next waits for a write that comes after it, so the one before does not count.
  EXPECT_FALSE(value.Next().isDone());
}

}  // namespace
}  // namespace Engine
