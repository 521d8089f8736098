/*
 * Checks the bridges between streams, values and futures. An update mode decides whether a value
 * made from a stream follows it without subscribers, so the tests push before, during and after a
 * subscription and compare what was missed. Others count the calls of a computing function, or
 * check that one-event handlers and futures let go of their sources once they are served or their
 * tracker is disposed.
 */
#include "reactive/rx_val_stream_ops.h"

#include "reactive/future_bridges.h"
#include "reactive_test.h"

namespace Quillkit {
namespace {

class BridgeTest : public ReactiveTest {
 protected:
  const RxObservableToIRxValMode lazily = RxObservableToIRxValMode::notUpdatedWithoutSubscribers();
  RxRef<int> cell{3};
  Subject2<> tick;
};

TEST_F(BridgeTest, AValueOfAStreamFollowsItOnlyWhileSubscribedOrTracked) {
  const auto sum = ObservableOps::ToRxVal(source, lazily, 0, std::plus{});
  const auto last = ObservableOps::ToRxVal(source, RxObservableToIRxValMode::UpdatedWithoutSubscribers(tracker), 0);
  // Nobody listens to the sum, so it misses this 100, while the last value follows through its
  // tracker.
  source.Push(100);
  EXPECT_EQ(last.value(), 100);

  const auto sums = Record(sum);
  Push({1, 2, 0, 3});
  // The running sum is 0, 1, 3, 3, 6, and the repeated 3 is not reported.
  EXPECT_THAT(sums.Take(), ElementsAre(0, 1, 3, 6));
  tracker.Dispose();
  // Disposing the tracker has cut off both values: the last value stays at 3 and the sum at 6,
  // from which the next subscriber resumes with 6 + 4 = 10.
  source.Push(100);
  EXPECT_EQ(last.value(), 3);

  const auto resumed = Record(sum);
  source.Push(4);
  EXPECT_THAT(resumed.Take(), ElementsAre(6, 10));
}

TEST_F(BridgeTest, ComputedValuesAreTakenAtEventsAndWithoutAModeAtReads) {
  int reads = 0;
  int samples = 0;
  const auto always = ObservableOps::ToRxVal(tick, [&] { return ++reads; });
  const auto sampled = ObservableOps::ToRxVal(tick, lazily, [&] { return ++samples; });
  // Creation computed 1 and this read computes 2. The sampled value keeps its 1 until a tick
  // arrives under a subscriber.
  EXPECT_EQ(always.value(), 2);
  EXPECT_EQ(sampled.value(), 1);
  const auto first = Record(always);
  const auto second = Record(sampled);
  tick.Push();
  // Subscribing computes 3 and the tick computes 4.
  EXPECT_THAT(first.Take(), ElementsAre(3, 4));
  EXPECT_THAT(second.Take(), ElementsAre(1, 2));
}

TEST_F(BridgeTest, APushDuringTheAttachmentDoublesOnlyAnOrdinaryFirstCall) {
  const auto tenfold = [&] { return ObservableOps::ToRxVal(cell, lazily, 0, TimesTen); };
  // The cell pushes its 3 as soon as it is subscribed to, so the recording gets 30 from that push
  // and 30 again as its first call.
  EXPECT_THAT(Record(tenfold()).Take(), ElementsAre(30, 30));
  tracker.Dispose();

  int calls = 0;
  tenfold().subscribeForOneEvent(tracker, [&] { ++calls; });
  tenfold().SubscribeWithoutEmitForOneEvent(tracker, [&] { calls += 10; });
  cell.Set(4);
  // 1 + 10 means that each one-event handler ran exactly once, whatever the attachment pushed.
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(cell.subscriberCount(), 0);
}

TEST_F(BridgeTest, CollectLastValueSkipsEmptyEvents) {
  const auto positive = source.Map([](int value) { return value > 0 ? Some(value) : Option<int>(); });
  const auto result = Record(ObservableOps::CollectLastValue(positive, lazily, 0));
  // Each -1 maps to an empty option and is skipped, so the second 4 follows an equal value and is
  // no change either.
  Push({-1, 4, -1, 4, 2});
  EXPECT_THAT(result.Take(), ElementsAre(0, 4, 2));
}

TEST_F(BridgeTest, ZipWithObservableSeesEachEventOnceAndItsOwnLastResult) {
  std::vector<Option<int>> previous;
  const auto zipped = RxValOps::ZipWithObservable<int>(cell, source, lazily, [&](int data, auto event, auto last) {
    previous.push_back(last);
    return data + (event ? *event : 0);
  });
  const auto result = Record(zipped);
  source.Push(5);
  cell.Set(20);
  source.Push(1);
  EXPECT_THAT(result.Take(), ElementsAre(3, 8, 20, 21));
  tracker.Dispose();
  // The event 1 counted for one computation: 20 + 1 was 21, and this read without an event gives
  // 20 again.
  EXPECT_EQ(zipped.value(), 20);
  // The first call has no earlier result. Each later call gets what the previous one returned,
  // including the last read, which gets 21.
  EXPECT_THAT(previous, ElementsAre(Option<int>(), Some(3), Some(8), Some(20), Some(21)));
}

TEST_F(BridgeTest, ASampleChangesOnlyAtEvents) {
  const auto sample = RxValOps::sampleOnEvent(cell, tracker, tick);
  const auto changes = Record(RxValOps::ToEventSource(sample));
  cell.Set(4);
  EXPECT_EQ(sample.value(), 3);
  tick.Push();
  EXPECT_EQ(sample.value(), 4);
  // One event comes from subscribing and one from the tick. The write to the cell in between
  // causes none.
  EXPECT_EQ(changes.Take().size(), 2u);
}

TEST_F(BridgeTest, AMirrorReportsOnlyWritesFromOutside) {
  std::vector<int> reported;
  const auto mirror = RxValOps::AsRxRef(cell, tracker, [&](int value) { reported.push_back(value); });
  cell.Set(4);
  EXPECT_EQ(mirror.value(), 4);
  mirror.Set(5);
  EXPECT_EQ(cell.value(), 4);
  // The 3 is reported when the mirror is made. The 4 comes from the cell and is not reported, and
  // the outside write of 5 leaves the cell alone.
  EXPECT_THAT(reported, ElementsAre(3, 5));
}

TEST_F(BridgeTest, TheFutureOfAStreamTakesItsFirstEvent) {
  const auto future = ToFuture(source.Map(TimesTen), tracker);
  const auto never = ToFuture(ObservableOps::DiscardValue(tick), tracker);
  Push({1, 2});
  EXPECT_EQ(future.CurrentValue(), Some(10));
  EXPECT_EQ(source.subscriberCount(), 0);
  EXPECT_FALSE(never.isCompleted());
  // A cell calls its subscriber at once, so this future is complete without a push.
  EXPECT_EQ(ToFuture(cell, tracker).CurrentValue(), Some(3));
}

TEST_F(BridgeTest, AFutureOfAStreamThatNeverEmitsKeepsNothingPastItsOwner) {
  auto kept = std::make_shared<int>();
  const std::weak_ptr<int> watch = kept;
  // The option lets the test destroy the subject while the future lives on. The mapper owns the
  // integer, so its expiry proves that the pending future does not hold the mapper.
  Option<Subject2<int>> silent = Subject2<int>();
  const DisposableTracker owner;
  const Future<int> never = ToFuture(silent->Map([kept = std::move(kept)](int value) { return value + *kept; }), owner);
  EXPECT_EQ(silent->subscriberCount(), 1);
  owner.Dispose();
  EXPECT_EQ(silent->subscriberCount(), 0);
  silent = None;
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(never.isCompleted());
}

TEST_F(BridgeTest, AValueOfAFutureThatNeverCompletesKeepsNothingOfThoseWhoLeft) {
  const Promise<int> pending;
  const auto value = ToRxVal(pending.future());
  // Each round must withdraw its wait from the future, or a promise that stays pending would
  // gather 100 of them.
  for (int round = 0; round < 100; ++round) value.Subscribe(tracker, [](const Option<int>&) {}).Unsubscribe();
  EXPECT_EQ(pending.future().waitingCount(), 0u);
}

TEST_F(BridgeTest, AFutureBecomesAValueOrAStream) {
  const auto future = ToFuture(source, tracker);
  const auto unsubscribed = ToRxVal(future);
  ToRxVal(future).SubscribeWithoutEmitForOneEvent(tracker, [] {});
  const auto values = Record(ToRxVal(future));
  const auto events = Record(ToRxObservable(future));
  source.Push(8);
  EXPECT_EQ(unsubscribed.value(), Some(8));
  EXPECT_THAT(values.Take(), ElementsAre(Option<int>(), Some(8)));
  EXPECT_THAT(events.Take(), ElementsAre(8));
  // The stream passes on the completion itself. Subscribed to afterwards, it emits nothing.
  EXPECT_THAT(Record(ToRxObservable(future)).Take(), IsEmpty());
}

}  // namespace
}  // namespace Quillkit
