/*
 * Runs the stream operators on sources that the tests push by hand and compares the recorded
 * events. Record subscribes through the fixture's tracker, so tracker.Dispose() ends those
 * subscriptions at once, and Take hands over what has arrived. Many cases turn on when an operator
 * attaches to its source: with its first subscriber, starting with fresh state, and letting go
 * when the last one leaves. Events run straight through to the callbacks, so some tests push or
 * unsubscribe from inside one.
 */
#include "reactive/observable_ops.h"

#include "reactive/observable_zip.h"
#include "reactive_test.h"

namespace Quillkit {
namespace {

using ObservableOpsTest = ReactiveTest;

TEST_F(ObservableOpsTest, ATemporaryStreamLivesAsLongAsItsSubscription) {
  std::weak_ptr<StreamNode> node;
  // The stream goes out of scope with this lambda, so afterwards only the subscription keeps its
  // node alive.
  const auto mapped = [&] {
    const auto stream = source.Map(TimesTen);
    node = stream.node();
    return Record(stream);
  }();
  source.Push(1);
  EXPECT_THAT(mapped.Take(), ElementsAre(10));
  tracker.Dispose();
  EXPECT_EQ(source.subscriberCount(), 0);
  EXPECT_TRUE(node.expired());
}

TEST_F(ObservableOpsTest, OverACellOnlyTheFirstSubscriberGetsTheCurrentValue) {
  const RxRef cell(5);
  int calls = 0;
  const auto stream = ObservableOps::Map(cell, [&](int value) { return ++calls, value * 10; });
  const auto first = Record(stream);
  // The stream is already attached to the cell, so this joins too late for the 5 and sees only
  // what comes after.
  const auto second = Record(stream);
  cell.Set(6);
  EXPECT_THAT(first.Take(), ElementsAre(50, 60));
  EXPECT_THAT(second.Take(), ElementsAre(60));
  // Once for 5 and once for 6: both subscribers share one call for each event.
  EXPECT_EQ(calls, 2);
}

TEST_F(ObservableOpsTest, ASubscriberThatLeavesDuringTheAttachmentDetachesTheStream) {
  const RxRef cell(5);
  const RxRef inner(7);
  const auto switching = ObservableOps::FlatMap(source, [&](int) { return inner; });
  const auto mapped = ObservableOps::Map(cell, TimesTen);
  switching.subscribeForOneEvent(tracker, [] {});
  // The cell sends its value while the stream is still attaching, so the only subscriber leaves in
  // the middle of that.
  mapped.subscribeForOneEvent(tracker, [] {});
  // Makes FlatMap attach to the inner cell, whose 7 arrives at once and ends the one subscription
  // in the same way.
  source.Push(1);
  EXPECT_EQ(cell.subscriberCount() + inner.subscriberCount() + source.subscriberCount(), 0);
  // Having let go, the stream attaches again for a new subscriber, which gets the current value.
  EXPECT_THAT(Record(mapped).Take(), ElementsAre(50));
}

TEST_F(ObservableOpsTest, OperatorStateStartsAfreshWithEachAttachment) {
  const auto skipping = ObservableOps::Skip(source, 2);
  const auto indexed = ObservableOps::ZipWithIndex(skipping);
  const auto changed = ObservableOps::Changes(skipping);
  for (int round = 0; round < 2; ++round) {
    const auto withIndex = Record(indexed);
    const auto changes = Record(changed);
    Push({1, 2, 3, 4});
    EXPECT_THAT(withIndex.Take(), ElementsAre(Pair(3, 0u), Pair(4, 1u)));
    EXPECT_THAT(changes.Take(), ElementsAre(Pair(3, 4)));
    // Ends the attachment. If the count of skipped events or the index lived on, the second round
    // would give other results.
    tracker.Dispose();
  }
}

TEST_F(ObservableOpsTest, ElementWiseOperators) {
  const auto isEven = [](int value) { return value % 2 == 0; };
  const auto even = Record(ObservableOps::Filter(source, isEven));
  const auto odd = Record(ObservableOps::FilterFalse(source.Map(isEven)));
  const auto collected = Record(ObservableOps::Collect(source, [](int v) { return v > 1 ? Some(-v) : Option<int>(); }));
  const auto spread = Record(ObservableOps::FlatMap(source, [](int v) { return std::vector{v, v + 10}; }));
  Push({1, 2, 3});
  EXPECT_THAT(even.Take(), ElementsAre(2));
  // The mapped values are false for 1 and for 3, and FilterFalse passes just those two.
  EXPECT_EQ(odd.Take().size(), 2u);
  EXPECT_THAT(collected.Take(), ElementsAre(-2, -3));
  EXPECT_THAT(spread.Take(), ElementsAre(1, 11, 2, 12, 3, 13));
}

TEST_F(ObservableOpsTest, ChangesCompareEachEventWithTheOneJustBefore) {
  const auto withPrevious = Record(ObservableOps::ChangesOpt(source));
  const auto drifting = Record(ObservableOps::ChangedValues(source, [](int a, int b) { return std::abs(a - b) < 10; }));
  int zipperCalls = 0;
  const auto zipped = Record(ObservableOps::ChangesOpt(source, [&](const Option<int>& previous, int event) {
    return ++zipperCalls, (previous ? *previous : -1) * 100 + event;
  }));
  Push({0, 0, 6, 12});
  // The first event has no predecessor and the repeated 0 is dropped, which leaves three of the
  // four.
  EXPECT_THAT(withPrevious.Take(), ElementsAre(Pair(Option<int>(), 0), Pair(Some(0), 6), Pair(Some(6), 12)));
  // With no predecessor -1 stands in: -1 * 100 + 0 = -100, then 0 * 100 + 6 = 6 and 6 * 100 + 12 =
  // 612.
  EXPECT_THAT(zipped.Take(), ElementsAre(-100, 6, 612));
  EXPECT_EQ(zipperCalls, 3);
  // 6 is near 0 and 12 is near 6, so neither counts as a change. Compared with the last value
  // passed on, 12 would be 12 away from 0 and would appear.
  EXPECT_THAT(drifting.Take(), ElementsAre(0));
}

TEST_F(ObservableOpsTest, FlatMapFollowsOnlyTheLatestInnerStream) {
  const std::vector<Subject2<int>> inners(2);
  const auto result = Record(ObservableOps::FlatMap(source, [&](int index) { return inners[index]; }));
  for (const int chosen : {0, 1}) {
    source.Push(chosen);
    // Heard in the first round only; in the second the stream has moved on to the other inner one.
    inners[0].Push(10);
    inners[1].Push(11);
  }
  EXPECT_THAT(result.Take(), ElementsAre(10, 11));
  tracker.Dispose();
  EXPECT_EQ(inners[1].subscriberCount(), 0);
}

TEST_F(ObservableOpsTest, JoinAllReadsASharedListAtEachAttachment) {
  const auto others = std::make_shared<std::vector<IRxObservable2<int>>>();
  const auto joined = ObservableOps::JoinAll(source, others);
  // Added after the join was made but before anyone subscribed, so it still takes part.
  others->push_back(source.Map(TimesTen));
  const auto all = Record(joined);
  const auto either = Record(ObservableOps::JoinDiscard(source, RxRef<std::string>("current")));
  source.Push(1);
  EXPECT_THAT(all.Take(), ElementsAre(1, 10));
  // One event is the cell's current value on subscribing, the other is the push.
  EXPECT_EQ(either.Take().size(), 2u);
}

TEST_F(ObservableOpsTest, OncePerTickEmitsTheLatestEventAtTheNextTick) {
  const Subject2<> tick;
  const auto thinned = ObservableOps::OncePerTick(source, tick);
  const auto result = Record(thinned);
  // Pushes 9 while the tick is still handing out 3. It must wait for the next tick rather than
  // join this one.
  thinned.subscribeForOneEvent(tracker, [&] { source.Push(9); });
  Push({1, 2, 3});
  tick.Push();
  EXPECT_THAT(result.Take(), ElementsAre(3));
  tick.Push();
  // Nothing new has come since the last tick, so this one emits nothing.
  tick.Push();
  EXPECT_THAT(result.Take(), ElementsAre(9));
}

TEST_F(ObservableOpsTest, ZipsCombineTheNewestEventsOnceEveryStreamHasEmitted) {
  const Subject2<char> letters;
  const auto text = [](int number, char letter) { return std::to_string(number) + letter; };
  std::vector<std::string> calls;
  int subTrackerEnds = 0;
  ObservableSubscribeOps::ZipSubscribe(source, letters, tracker, [&](int n, char c) { calls.push_back(text(n, c)); });
  ObservableSubscribeOps::ZipSubscribeWithSubTracker(
      source, letters, tracker, [&](int, char, ITracker& subTracker) { subTracker.Track([&] { ++subTrackerEnds; }); });
  const auto zipped = Record(ObservableSubscribeOps::ZipObservable(source, letters, text));
  Push({1, 2});
  letters.Push('x');
  source.Push(2);
  letters.Push('y');
  // Nothing is called until a letter comes, and 1 has been replaced by 2 by then. The second push
  // of 2 calls again although the value is the same.
  EXPECT_THAT(calls, ElementsAre("2x", "2x", "2y"));
  EXPECT_EQ(zipped.Take(), calls);
  // Each call gets a new sub-tracker and ends the one before, so after three calls two have ended;
  // disposing of the main tracker ends the third.
  EXPECT_EQ(subTrackerEnds, 2);
  tracker.Dispose();
  EXPECT_EQ(subTrackerEnds, 3);
}

TEST_F(ObservableOpsTest, AZipCallbackKeepsItsArgumentsThroughANestedEvent) {
  const Subject2<int> other;
  std::vector<int> seenAfterwards;
  ObservableSubscribeOps::ZipSubscribe(source, other, tracker, [&](int, const int& second) {
    // Calls this same callback again with 2 before the outer call goes on.
    if (second == 1) other.Push(2);
    seenAfterwards.push_back(second);
  });
  other.Push(1);
  source.Push(0);
  // The inner call finishes first and records 2. The outer one must still read 1 through its
  // reference, not the newer value that has come in since.
  EXPECT_THAT(seenAfterwards, ElementsAre(2, 1));
}

}  // namespace
}  // namespace Quillkit
