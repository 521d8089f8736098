/*
 * Checks observable cells and the values derived from them by mapping, filtering and flattening. A
 * write is stored and raises the version if the comparer sees a change, then goes out to
 * subscribers in order. A derived value with subscribers is kept current by its source, and one
 * without them recomputes when its value or version is read after a change. The shared counter
 * tells these paths apart, so where it is checked, the order of reads and writes matters.
 */
#include <limits>

#include "reactive/rx_val_ops.h"
#include "reactive_test.h"

namespace Quillkit {
namespace {

class RxValTest : public ReactiveTest {
 protected:
  template <class F>
  IRxVal<int> CountingMap(F mapper) {
    // Counts before mapping. The lambda refers to the fixture, so the mapped value must not
    // outlive it.
    return cell.Map([this, mapper](int value) { return ++calls, mapper(value); });
  }

  RxRef<int> cell{0};
  int calls = 0;
};

TEST_F(RxValTest, AWriteFromAHandlerIsStoredAtOnceAndDeliveredAfterwards) {
  std::vector<std::pair<int, int>> eventAndValue;
  cell.SubscribeWithoutEmitForOneEvent(untracked, [&] { cell.Set(2); });
  cell.Subscribe(tracker, [&](const int& value) { eventAndValue.emplace_back(value, cell.value()); });
  cell.Set(1);
  cell.Set(2);
  // The handler stores 2 while 1 is still being delivered, so the event says 1 but the cell
  // already reads 2. The last write repeats the 2 and leaves the version at 2.
  EXPECT_THAT(eventAndValue, ElementsAre(Pair(0, 0), Pair(1, 2), Pair(2, 2)));
  EXPECT_EQ(cell.ToString(), "RxRef(1 subs, version=RxVersion(2), value=2)");
}

TEST(RxVersionTest, CountsOnUncheckedAndHashesBothHalves) {
  RxVersion last{std::numeric_limits<std::uint64_t>::max()};
  EXPECT_EQ(++last, RxVersion{});
  EXPECT_EQ(RxVersion{}.next().version, 1u);
  EXPECT_EQ(RxVersion{}.ToString() + RxVersion{}.AsString(), "RxVersion(0)0");
  const std::hash<RxVersion> hash;
  // The hash is the exclusive or of the upper and lower 32 bits: 7 with 7 gives 0, and 1 with 2
  // gives 3.
  EXPECT_EQ(hash(RxVersion{0x0000'0007'0000'0007}), 0u);
  EXPECT_EQ(hash(RxVersion{0x0000'0001'0000'0002}), 3u);
}

TEST_F(RxValTest, ACellCallsANewSubscriberAtOnceEvenInsideADelivery) {
  std::vector<int> late;
  cell.SubscribeWithoutEmitForOneEvent(untracked, [&] {
    // Called at once with the current 1. The delivery of 1 still in progress does not reach it a
    // second time.
    cell.Subscribe(tracker, [&](int value) { late.push_back(value); });
    cell.Set(2);
  });
  cell.Set(1);
  EXPECT_THAT(late, ElementsAre(1, 2));

  std::vector<int> firstCalls;
  cell.Subscribe(tracker, [&](int value) {
    firstCalls.push_back(value);
    // This runs inside the subscriber's own first call, and its write still comes back to it as an
    // event.
    if (value == 2) cell.Set(5);
  });
  EXPECT_THAT(firstCalls, ElementsAre(2, 5));
}

TEST_F(RxValTest, TheComparerDecidesWhatIsAChange) {
  const RxRef notANumber(std::numeric_limits<float>::quiet_NaN());
  // NaN is unequal to itself under ==, yet the default comparer treats this write as no change.
  // Otherwise every rewrite of a NaN would raise the version.
  notANumber.Set(notANumber.value());
  EXPECT_EQ(notANumber.version(), RxVersion{0});

  // The comparer answers whether the two count as equal, so this cell accepts rising values and
  // ignores the 6 after the 7.
  const RxRef record(5, [](int held, int written) { return written <= held; });
  record.Set(7);
  record.Set(6);
  EXPECT_EQ(record.value(), 7);
}

TEST_F(RxValTest, ConstantsAndUnsetHandles) {
  const IRxVal<int> constant = RxVal::A(5);
  EXPECT_THAT(Record(constant).Take(), ElementsAre(5));
  // A constant cannot change, so it calls the subscriber once and registers nothing.
  EXPECT_EQ(tracker.trackedCount() + constant.subscriberCount(), 0);
  EXPECT_EQ(constant.ToString(), "RxValStatic(5)");
  EXPECT_THROW(IRxVal<int>().value(), NullReferenceError);
  EXPECT_THROW(Record(IRxRef<int>()), NullReferenceError);
}

TEST_F(RxValTest, AnUnsubscribedMapComputesOnlyWhenReadAfterAChange) {
  const auto mapped = CountingMap(TimesTen);
  for (const int value : {1, 2, 3}) cell.Set(value);
  // Printing does not compute, so it shows the state from creation. It has to come before the
  // version check, which brings the map up to date.
  EXPECT_EQ(mapped.ToString(), "RxVal(0 subs, version=RxVersion(0), last known value=0)");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mapped.version(), RxVersion{1});
  EXPECT_EQ(mapped.value(), 30);
  // One computation at creation and one for all three writes. Reading the value after the version
  // adds none.
  EXPECT_EQ(calls, 2);
}

TEST_F(RxValTest, ASubscribedMapHasOneSubscriptionAndPassesOnOnlyChanges) {
  const auto half = CountingMap([](int value) { return value / 2; });
  const std::array recordings{Record(half), Record(half), Record(half)};
  EXPECT_EQ(cell.subscriberCount(), 1);
  cell.Set(1);
  // 1 / 2 is still 0, so the mapper ran but the version stays.
  EXPECT_EQ(half.version(), RxVersion{0});
  cell.Set(2);
  EXPECT_THAT(recordings[2].Take(), ElementsAre(0, 1));
  tracker.Dispose();
  EXPECT_EQ(half.value(), 1);
  // Creation and two pushed writes make three calls. The read after the last subscriber left needs
  // no fourth, as the source has not changed since.
  EXPECT_EQ(calls, 3);
}

TEST_F(RxValTest, SubscribingWithoutEmitAttachesWithoutCatchingUp) {
  const auto mapped = cell.Map(TimesTen);
  cell.Set(1);
  mapped.SubscribeWithoutEmit(tracker, [] {});
  // The map was computed from 0 and reads 0 rather than 10, because subscribing without emit skips
  // the write made before it.
  EXPECT_EQ(mapped.value(), 0);
}

TEST_F(RxValTest, AMapEndsOnTheLastOfSeveralWritesByItsSubscriber) {
  const auto mapped = cell.Map(std::identity{});
  mapped.Subscribe(tracker, [&](int value) {
    // Without this guard the handler would start the series of writes again for its own 2, 3 and
    // 4.
    if (value != 1) return;
    for (const int next : {2, 3, 4}) cell.Set(next);
  });
  cell.Set(1);
  EXPECT_EQ(mapped.value(), 4);
}

TEST_F(RxValTest, AMapperThatThrowsStopsTheMapUntilItIsSubscribedAnew) {
  const auto mapped = cell.Map([](int value) { return value == 1 ? throw std::runtime_error("one") : value; });
  const auto first = Record(mapped);
  const auto bystander = Record(cell);
  cell.Set(1);
  // The failed map has lost its place at the cell and does not see this write, while the bystander
  // does.
  cell.Set(2);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Exception on event, unsubscribing! one\n\n")));
  EXPECT_THAT(bystander.Take(), ElementsAre(0, 1, 2));
  EXPECT_THAT(first.Take(), ElementsAre(0));

  // The failed subscriber has to leave before the new one, so that the map attaches afresh and
  // catches up with the 2.
  first.subscription.Unsubscribe();
  const auto second = Record(mapped);
  cell.Set(3);
  EXPECT_THAT(second.Take(), ElementsAre(2, 3));
}

TEST_F(RxValTest, FilterReplacesWhatFails) {
  const auto isPositive = [](int value) { return value > 0; };
  const auto byValue = Record(RxValOps::Filter(cell, isPositive, -1));
  const auto byFunction = Record(RxValOps::Filter(cell, isPositive, [&] { return --calls; }));
  for (const int value : {-5, 3}) cell.Set(value);
  EXPECT_THAT(byValue.Take(), ElementsAre(-1, 3));
  // The function runs for each failing source value, -1 for 0 and -2 for -5, and each result is a
  // change. The fixed replacement stays equal and is reported once.
  EXPECT_THAT(byFunction.Take(), ElementsAre(-1, -2, 3));
}

class FlatMapTest : public RxValTest {
 protected:
  std::array<RxRef<int>, 2> inners{RxRef(10), RxRef(20)};
  // Must be declared after the inner cells, since creating it already calls the mapper for index 0
  // and counts one call.
  IRxVal<int> chosen = RxValOps::FlatMap(cell, [this](int index) { return ++calls, inners[index]; });
};

TEST_F(FlatMapTest, UnsubscribedItCallsTheMapperOnlyForASourceChange) {
  inners[0].Set(11);
  EXPECT_EQ(chosen.value(), 11);
  EXPECT_EQ(calls, 1);
  // Three writes end at index 1, and the next read calls the mapper once for all of them. A write
  // to an inner cell needs no mapper call.
  for (const int index : {1, 0, 1}) cell.Set(index);
  EXPECT_EQ(chosen.value(), 20);
  EXPECT_EQ(calls, 2);
}

TEST_F(FlatMapTest, AWriteToTheNewInnerDuringTheSwitchReachesTheResult) {
  // Writes to the new inner cell while the switch to it is being delivered, so the result must
  // already follow that cell or it would miss the 21.
  chosen.SubscribeWithoutEmitForOneEvent(tracker, [&] { inners[1].Set(21); });
  const auto result = Record(chosen);
  cell.Set(1);
  inners[0].Set(11);
  EXPECT_THAT(result.Take(), ElementsAre(10, 20, 21));
  EXPECT_EQ(inners[0].subscriberCount(), 0);
  EXPECT_EQ(inners[1].subscriberCount(), 1);
}

TEST_F(FlatMapTest, ALastSubscriberThatLeavesDuringTheSwitchLeavesNothingBehind) {
  chosen.SubscribeWithoutEmitForOneEvent(tracker, [] {});
  cell.Set(1);
  // Counts cannot be negative, so a sum of 0 means that the source and both inner cells were all
  // released.
  EXPECT_EQ(cell.subscriberCount() + inners[0].subscriberCount() + inners[1].subscriberCount(), 0);
}

TEST_F(RxValTest, OptionalValuesOfEveryShapeFollowTheirInner) {
  const RxRef<Option<int>> key;
  const auto full = cell.Map([](int value) { return Some(value); });
  const std::array<IRxVal<Option<int>>, 6> shapes{
      RxValOps::OptFlatMap(key, [&](int) { return full; }),
      RxValOps::OptFlatMap(key, [&](int) { return cell; }),
      RxValOps::OptFlatMap(key, [&](int) { return Some(full); }),
      RxValOps::OptFlatMap(key, [&](int) { return Some(cell); }),
      RxValOps::FlatMap(RxValOps::MapT(key, [&](int) { return cell; }), RxValOps::Extract<RxRef<int>>),
      RxValOps::Flatten(RxValOps::FlatMap(key, [&](const Option<int>& k) {
        // The key is captured by copy because this mapper keeps running after the outer callback
        // has returned.
        return full.Map([k](const Option<int>& value) { return k.Map([&](int) { return value; }); });
      }))};
  for (const auto& shape : shapes) {
    // The previous shape left the cell at 5 and the key empty, so resetting the cell gives each
    // shape the same start.
    cell.Set(0);
    const auto result = Record(shape);
    key.Set(Some(1));
    cell.Set(5);
    key.Set({});
    EXPECT_THAT(result.Take(), ElementsAre(Option<int>(), Some(0), Some(5), Option<int>()));
  }
}

}  // namespace
}  // namespace Quillkit
