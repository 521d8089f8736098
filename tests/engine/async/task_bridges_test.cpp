/*
 * Checks how tasks, futures and awaitable values turn into one another while the engine is stepped
 * frame by frame. Results are read from the bridged future or collected by subscribers, so the
 * tests can tell apart what completes at once, in a later frame or not at all.
 */
#include "engine/async/task_bridges.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using TaskBridgesTest = EngineTest;

Task<> FailNextFrame() {
  co_await WaitForNextFrame();
  throw Exception("broken");
}

TEST_F(TaskBridgesTest, AnAwaitedFutureResumesAtTheNextTimeUpdate) {
  const Promise<int> promise;
  const Future<int> result = ToFuture(ToTask(promise.future()));
  // Map runs when the result completes, so it records the phase in which the waiting task resumed.
  const Future<Phase> phase = result.Map([&](int) { return runtime.phase(); });
  Step();
  // Completing between two steps leaves the task waiting; it goes on in the next step and not
  // inside Complete.
  promise.Complete(7);
  EXPECT_FALSE(result.isCompleted());
  Step();
  EXPECT_EQ(result.CurrentValue(), Some(7));
  EXPECT_EQ(phase.CurrentValue(), Some(Phase::TimeUpdate));
  EXPECT_EQ(ToFuture(ToTask(promise.future())).CurrentValue(), Some(7));
}

TEST_F(TaskBridgesTest, AFailedTaskIsLoggedAndCompletesNothing) {
  const Future<Unit> result = ToFuture(FailNextFrame());
  Step();
  EXPECT_FALSE(result.isCompleted());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST_F(TaskBridgesTest, AnAwaitableValueBecomesAValueOrAStream) {
  const auto source = std::make_shared<AsyncValue<int>>(1);
  const IRxVal<int> value = ToRxVal(source);
  const DisposableTracker tracker;
  std::vector<int> changes;
  std::vector<int> writes;
  value.Subscribe(tracker, [&](int v) { changes.push_back(v); });
  ToRxObservable(source, tracker).Subscribe(tracker, [&](int v) { writes.push_back(v); });
  for (const int v : {2, 2, 3}) source->Set(v);
  tracker.Dispose();
  source->Set(4);
  // The value reports its current 1 on subscribing and skips the repeated 2, whereas the stream
  // starts with the first write and passes on both.
  EXPECT_THAT(changes, ElementsAre(1, 2, 3));
  EXPECT_THAT(writes, ElementsAre(2, 2, 3));
  // Ending the subscriptions does not cut the value off from its source.
  EXPECT_EQ(value.value(), 4);
}

TEST_F(TaskBridgesTest, AnActionCanEndItsOwnSubscription) {
  const auto source = std::make_shared<AsyncValue<int>>();
  std::vector<int> writes;
  SubscribeWithCancellation(source, AppLifetime(), [&](int v, std::stop_source& cancellation) {
    writes.push_back(v);
    if (v == 2) cancellation.request_stop();
  });
  for (const int v : {1, 2, 3}) source->Set(v);
  EXPECT_THAT(writes, ElementsAre(1, 2));
}

}  // namespace
}  // namespace Engine
