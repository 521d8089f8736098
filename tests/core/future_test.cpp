/*
 * Tests futures from the side of both the promise that completes them and the callbacks that wait
 * on them. Completion runs the waiting callbacks synchronously, and a late subscriber is called at
 * once, so the tests read results straight after Complete without any waiting. Derived futures are
 * subscribers too, which is why an exception in one callback can keep others from completing.
 */
#include "core/future.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

TEST(Future, KeepsItsFirstResult) {
  const LogCapture log;
  const Promise<int> promise;
  promise.Complete(1);
  promise.Complete(2);
  // Unlike the second Complete, this refused attempt logs nothing, so the log holds one error.
  promise.TryComplete(3);
  int late = 0;
  promise.future().Subscribe([&](int result) { late = result; });
  EXPECT_EQ(late, 1);
  EXPECT_THAT(log.errors(), ElementsAre("Trying to complete Future with 2, when it is already completed with 1."));
}

// The first callback disposes itself and a later subscriber, then drops the promise that is
// calling it. The remaining callbacks must still run, so completion can't depend on the promise
// object staying alive.
TEST(Future, CallsEveryoneStillSubscribedOnceWhateverTheCallbacksDispose) {
  Option<Promise<>> promise = Promise<>();
  const Future<> future = promise->future();
  std::string calls;
  Disposable own;
  Disposable later;
  own = future.Subscribe([&] {
    own.Dispose();
    later.Dispose();
    promise = None;
    // The future already counts as completed here, so this callback runs immediately and its text
    // comes before "x ".
    future.Subscribe([&] { calls += "nested "; });
    calls += "x ";
  });
  future.Subscribe([&] { calls += "y "; });
  later = future.Subscribe([&] { calls += "disposed "; });
  future.Subscribe([&] { calls += "z"; });
  promise->Complete();
  own.Dispose();
  EXPECT_EQ(calls, "nested x y z");
}

TEST(Future, AWaitThatIsDisposedLeavesNothingBehind) {
  const Promise<int> promise;
  const Disposable kept = promise.future().Subscribe([](int) {});
  for (int round = 0; round < 1000; ++round) promise.future().Subscribe([](int) {}).Dispose();
  // Only the kept subscription remains. A disposed one must be removed from the waiting list at
  // once, or a long-lived promise would gather a thousand dead callbacks.
  EXPECT_EQ(promise.future().waitingCount(), 1u);
  kept.Dispose();
  // A second Dispose has no effect.
  kept.Dispose();
  EXPECT_EQ(promise.future().waitingCount(), 0u);
}

TEST(Future, AThrowingCallbackEndsTheCompletion) {
  const Promise<int> promise;
  const Future<int> failed = promise.future().Map([](int) -> int { throw Exception("no"); });
  const Future<> skipped = promise.future().DiscardValue();
  // The exception from Map's function reaches the caller of Complete. The result is stored by
  // then, but the subscriber after the failing one is not called, so skipped stays pending.
  EXPECT_THROW(promise.Complete(1), Exception);
  EXPECT_TRUE(promise.isCompleted());
  EXPECT_FALSE(failed.isCompleted() || skipped.isCompleted());
}

TEST(Future, ChainsThroughInnerFuturesAndCollectors) {
  const Promise<int> outer;
  const Promise<int> inner;
  const Future<int> chained = outer.future().FlatMap([&](int) { return inner.future(); });
  const Future<int> found = chained.Collect([](int result) { return Some(result * 10); });
  const Future<int> missed = chained.Collect([](int) { return Option<int>(); });
  outer.Complete(1);
  // The outer result merely selects the inner future; chained waits for that one as well.
  EXPECT_FALSE(chained.isCompleted());
  inner.Complete(2);
  EXPECT_EQ(found.CurrentValue(), 20);
  // A collector that returns None leaves its future pending for good, since the source can't
  // complete again.
  EXPECT_FALSE(missed.isCompleted());
}

TEST(Future, AsyncRunsItsBodyBeforeItReturnsAndAnIncompletableOneNeverCalls) {
  EXPECT_EQ(Future<int>::Async([](const Promise<int>& promise) { promise.Complete(4); }).CurrentValue(), 4);
  Future<int> seenByTheBody;
  // The body may ask for the future under construction as its second argument; it equals the one
  // returned.
  const auto pending = Future<int>::Async([&](const Promise<int>&, const Future<int>& self) { seenByTheBody = self; });
  EXPECT_TRUE(seenByTheBody == pending);
  EXPECT_FALSE(pending.isCompleted());

  bool called = false;
  Future<int>::CreateIncompletable().Subscribe([&](int) { called = true; });
  EXPECT_FALSE(called);
}

TEST(Future, FirstTakesTheEarlierResult) {
  const Promise<int> slow;
  const Promise<int> fast;
  const Future<int> first = slow.future().First(fast.future());
  fast.Complete(5);
  slow.Complete(7);
  EXPECT_EQ(first.CurrentValue(), 5);
  // With both already completed, the receiver is asked first, so 7 wins although fast finished
  // earlier.
  EXPECT_EQ(slow.future().First(fast.future()).CurrentValue(), 7);
}

TEST(Future, WhenAllListsResultsInCompletionOrder) {
  const Promise<int> a;
  const Promise<int> b;
  // The third future is complete from the start, so its 3 leads the list, followed by 2 and then
  // 1.
  const auto all = WhenAll<int>({a.future(), b.future(), Future<int>::CreateCompleted(3)});
  b.Complete(2);
  EXPECT_FALSE(all.isCompleted());
  a.Complete(1);
  EXPECT_THAT(*all.CurrentValue(), ElementsAre(3, 2, 1));
  // With nothing to wait for, the result is there at once.
  EXPECT_TRUE(WhenAll<int>({}).isCompleted());
}

}  // namespace
}  // namespace Brimvale
