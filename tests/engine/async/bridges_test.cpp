/*
 * Checks the bridges between tasks, futures, reactive values and streams, on a bare runtime that
 * is stepped by hand. Most tests write to one shared source and compare what a subscriber has
 * seen, which shows when each bridge passes a value on and what ends it.
 */
#include "engine/async/bridges.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Bridges : public testing::Test {
 protected:
  LogCapture log;
  Runtime runtime;
  DisposableTracker tracker;
  std::shared_ptr<AsyncValue<int>> source = std::make_shared<AsyncValue<int>>(1);
  std::vector<int> seen;

  // Gives a callable that returns a task for the next write. It shares ownership of the source, so
  // a bridge that keeps it keeps the source alive.
  auto next() const { return std::bind_front(&AsyncValue<int>::Next, source); }
};

Task<Phase> PhaseAfter(Future<> future) {
  co_await ToTask(future);
  co_return Runtime::Current().phase();
}

TEST_F(Bridges, AnAwaitedFutureResumesAtTheNextTimeUpdate) {
  const Promise<> promise;
  Task<Phase> waiting = PhaseAfter(promise.future());
  runtime.Step(0.1f);
  promise.Complete();
  EXPECT_FALSE(waiting.isDone());
  runtime.Step(0.1f);
  EXPECT_EQ(waiting.TakeResult(), Phase::TimeUpdate);
  // A future that is complete already gives a finished task, without waiting for a step.
  EXPECT_TRUE(ToTask(promise.future()).isDone());
}

TEST_F(Bridges, OnlyATaskThatSucceedsCompletesItsFuture) {
  const CompletionSource<int> succeeding;
  const CompletionSource<> failing;
  Entity& owner = Entity::Create("Owner");
  const Future<int> succeeded = ToFuture(AppLifetime(), succeeding.task());
  const Future<int> dropped = ToFuture(owner.lifetime(), succeeding.task());
  const Future<> failed = ToFuture(AppLifetime(), failing.task());
  // The owner goes before the result arrives, so the future tied to its lifetime stays incomplete
  // though the task succeeds.
  owner.DestroyNow();
  succeeding.TrySetResult(3);
  failing.TrySetException(std::make_exception_ptr(Exception("no")));
  EXPECT_EQ(succeeded.CurrentValue(), 3);
  EXPECT_FALSE(dropped.isCompleted() || failed.isCompleted());
  EXPECT_THAT(log.errors(), ElementsAre("no"));
}

TEST_F(Bridges, AReactiveValueEndsAtTheLastWriteOfItsSource) {
  const IRxVal<int> value = ToRxVal(source);
  value.Subscribe(tracker, [&](int current) {
    seen.push_back(current);
    // Writing twice from inside the callback shows that values in between are skipped: 3 is never
    // seen, only 4. The equal write of 1 before it is not reported either.
    if (current != 2) return;
    source->Set(3);
    source->Set(4);
  });
  source->Set(1);
  source->Set(2);
  tracker.Dispose();
  source->Set(5);
  EXPECT_THAT(seen, ElementsAre(1, 2, 4));
  EXPECT_EQ(value.value(), 5);
}

TEST_F(Bridges, AStreamEmitsUntilItsTrackerEnds) {
  ToRxObservable(next(), tracker).Subscribe(AppLifetime().tracker(), [&](int element) {
    seen.push_back(element);
    if (element == 2) tracker.Dispose();
  });
  for (const int element : {1, 1, 2, 3}) source->Set(element);
  // Unlike a reactive value, the stream passes on equal writes and leaves out the value held at
  // the start.
  EXPECT_THAT(seen, ElementsAre(1, 1, 2));
}

TEST_F(Bridges, AnActionCanEndItsOwnSubscription) {
  SubscribeWithCancellation(AppLifetime(), next(), [&](int element, std::stop_source& cancellation) {
    seen.push_back(element);
    if (element == 2) cancellation.request_stop();
  });
  for (const int element : {1, 2, 3}) source->Set(element);
  EXPECT_THAT(seen, ElementsAre(1, 2));
}

}  // namespace
}  // namespace Engine
