/*
 * Checks combining several values into one, either as a derived value (Zip) or as a direct
 * callback (ZipSubscribe). The tests note the arguments of each call, because the number, order
 * and content of the calls are what differs. Zip reads its sources when it computes, whereas
 * ZipSubscribe works from the values its events have delivered.
 */
#include "reactive/rx_val_zip.h"

#include "reactive_test.h"

namespace Quillkit {
namespace {

class ZipTest : public ReactiveTest {
 protected:
  auto Noting() {
    // emplace_back returns a reference into the vector, but the lambda's deduced return type makes
    // it a copy, so later growth cannot leave the result dangling.
    return [this](int first, int second) { return calls.emplace_back(first, second); };
  }

  RxRef<int> a{1};
  RxRef<int> b{2};
  std::vector<std::pair<int, int>> calls;
};

TEST_F(ZipTest, TheZipperRunsOnlyForChangesThatItHasNotSeen) {
  const auto zip = RxValOps::Zip(a, b, Noting());
  EXPECT_EQ(a.subscriberCount() + b.subscriberCount(), 0);
  Record(zip);
  b.Set(3);
  tracker.Dispose();
  EXPECT_THAT(zip.value(), Pair(1, 3));
  a.Set(5);
  b.Set(6);
  zip.value();
  zip.value();
  // Creation, the pushed b and one read for both later writes make three calls. The other reads
  // reuse the result.
  EXPECT_THAT(calls, ElementsAre(Pair(1, 2), Pair(1, 3), Pair(5, 6)));
}

TEST_F(ZipTest, TwoSourcesFedByOneCellShowAnInBetweenCombination) {
  const auto result = Record(RxValOps::Zip(a.Map(TimesTen), a.Map([](int value) { return value * 100; }), Noting()));
  a.Set(2);
  // The first map passes on 20 before the second has seen the write, so 20 is briefly paired with
  // the old 100.
  EXPECT_THAT(result.Take(), ElementsAre(Pair(10, 100), Pair(20, 100), Pair(20, 200)));
}

TEST_F(ZipTest, FifteenSourcesKeepTheirPlaces) {
  const std::array<RxRef<int>, 15> cells;
  const auto toList = [](auto... values) { return std::array{values...}; };
  const auto result = Record(std::apply([&](const auto&... all) { return RxValOps::Zip(all..., toList); }, cells));
  cells.back().Set(7);
  EXPECT_EQ(result.Take().back(), (std::array{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
  result.subscription.Unsubscribe();
  for (const auto& cell : cells) EXPECT_EQ(cell.subscriberCount(), 0);
}

TEST_F(ZipTest, ZipSubscribeCallsAtOnceAndAtEveryChangeUntilItsTrackerEnds) {
  RxValOps::ZipSubscribe(a, b, tracker, Noting());
  b.Set(3);
  a.Set(5);
  tracker.Dispose();
  a.Set(6);
  EXPECT_THAT(calls, ElementsAre(Pair(1, 2), Pair(1, 3), Pair(5, 3)));
}

TEST_F(ZipTest, ZipSubscribeKeepsValuesWhereZipReadsThem) {
  RxValOps::ZipSubscribe(a, a, tracker, Noting());
  Record(RxValOps::Zip(a, a, Noting()));
  calls.clear();
  a.Set(2);
  // ZipSubscribe comes first and still holds 1 for its second argument at the first event. Zip
  // reads both sources anew and sees 2 and 2 twice.
  EXPECT_THAT(calls, ElementsAre(Pair(2, 1), Pair(2, 2), Pair(2, 2), Pair(2, 2)));
}

TEST_F(ZipTest, ACallbackKeepsItsArgumentsThroughANestedChange) {
  RxValOps::ZipSubscribe(a, b, tracker, [&](const int& first, const int& second) {
    // The nested call finds b already at 3, which ends the recursion, and notes (1, 3) first. The
    // outer call's references must still show 2 afterwards.
    b.Set(3);
    calls.emplace_back(first, second);
  });
  EXPECT_THAT(calls, ElementsAre(Pair(1, 3), Pair(1, 2)));
}

TEST_F(ZipTest, AFailingFirstCallReachesTheCallerAndLeavesTheSubscriptions) {
  EXPECT_THROW(RxValOps::ZipSubscribe(a, b, tracker, [](int, int) { Fail(); }), std::runtime_error);
  // Both subscriptions outlive the exception and remain until the tracker is disposed.
  EXPECT_EQ(tracker.trackedCount(), 2);
}

}  // namespace
}  // namespace Quillkit
