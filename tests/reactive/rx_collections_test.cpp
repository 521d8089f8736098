/*
 * Checks values computed over a list of cells (folds, joins, traversals and searches) and the
 * events of an observable dictionary. Most list tests look at two paths: while subscribed, a write
 * to a cell is pushed into the result, and without subscribers the result catches up when read.
 * Counters in the callbacks show how often the work is really done, and disposing the fixture's
 * tracker switches from the first path to the second.
 */
#include "reactive/reactive_dict.h"
#include "reactive/rx_val_list_ops.h"
#include "reactive_test.h"

namespace Quillkit {
namespace {

class ListOpsTest : public ReactiveTest {
 protected:
  static bool IsAboveSix(int value) { return value > 6; }

  // For IsAboveSix the 5 fails while 7 and 9 match, so a search starts with the answer 7 and has 9
  // in reserve.
  std::vector<RxRef<int>> cells{RxRef(5), RxRef(7), RxRef(9)};
};

TEST_F(ListOpsTest, JoinAllFoldsFromTheLeft) {
  // 25 - 5 - 7 - 9 = 4, and after the write 25 - 5 - 7 - 3 = 10. Subtraction makes the order of
  // the fold visible.
  const auto result = Record(RxValOps::JoinAll(cells, 25, std::minus{}));
  cells[2].Set(3);
  EXPECT_THAT(result.Take(), ElementsAre(4, 10));
}

TEST_F(ListOpsTest, EveryNewListIsAChange) {
  const auto all = RxValOps::JoinAll(cells);
  cells[0].Set(6);
  cells[0].Set(5);
  // Both writes are caught up by one computation. Its list equals the old one element by element,
  // yet it counts as a change.
  EXPECT_EQ(all.version(), RxVersion{1});
  EXPECT_THAT(all.value(), ElementsAre(5, 7, 9));

  const std::vector options{RxVal::A(Some(1)), RxVal::A(Option<int>()), RxVal::A(Some(3))};
  EXPECT_THAT(RxValOps::JoinAllOptions(options).value(), ElementsAre(1, 3));
}

TEST_F(ListOpsTest, AHeldListMustKeepItsLength) {
  const auto shared = std::make_shared<std::vector<RxRef<int>>>(cells);
  const auto all = RxValOps::JoinAll(shared);
  // The joined value shares this vector and remembers its length of 3, so shortening it makes the
  // next read throw.
  shared->pop_back();
  EXPECT_THAT([&] { all.value(); }, testing::ThrowsMessage<ArgumentError>("2 != 3, they should be identical!"));
}

TEST_F(ListOpsTest, TraverseRunsOnceForChangesReadTogetherAndOncePerPush) {
  int runs = 0;
  const auto sum = RxValOps::Traverse(cells, [&](const std::vector<RxRef<int>>& sources) {
    ++runs;
    int total = 0;
    for (const auto& source : sources) total += source.value();
    return total;
  });
  cells[0].Set(1);
  cells[2].Set(1);
  EXPECT_EQ(sum.value(), 9);
  EXPECT_EQ(sum.value(), 9);
  // One run at creation and one for both writes together: 1 + 7 + 1 = 9. The second read finds
  // nothing new.
  EXPECT_EQ(runs, 2);

  const auto result = Record(sum);
  cells[1].Set(0);
  // Writing an equal value is no change, so the pushes add one run: 1 + 0 + 1 = 2. After the
  // tracker is disposed, the read still uses that result.
  cells[1].Set(0);
  EXPECT_THAT(result.Take(), ElementsAre(9, 2));
  tracker.Dispose();
  EXPECT_EQ(sum.value(), 2);
  EXPECT_EQ(runs, 3);

  const auto overNothing = RxValOps::Traverse(std::vector<RxRef<int>>(), [&](const auto&) { return ++runs; });
  EXPECT_THAT(Record(overNothing).Take(), ElementsAre(4));
  tracker.Dispose();
  EXPECT_EQ(overNothing.value(), 4);
}

TEST_F(ListOpsTest, AnyThatKeepsItsAnswerUntilASourceStopsMatching) {
  int fullComputations = 0;
  const auto match = RxValOps::AnyThat(cells, IsAboveSix, [&] { ++fullComputations; });
  const auto result = Record(match);
  // The source still matches, so the answer stays 7 although the cell now holds 8. When the 9
  // drops out, the answer is taken afresh and becomes 8.
  cells[1].Set(8);
  EXPECT_THAT(result.Take(), ElementsAre(Some(7)));
  cells[2].Set(1);
  cells[1].Set(1);
  cells[0].Set(20);
  EXPECT_THAT(result.Take(), ElementsAre(Some(8), Option<int>(), Some(20)));

  tracker.Dispose();
  match.value();
  // Pushes adjust the known matches without a full computation. A write made without subscribers
  // costs one at the next read.
  EXPECT_EQ(fullComputations, 1);
  cells[0].Set(21);
  EXPECT_EQ(match.value(), Some(21));
  EXPECT_EQ(fullComputations, 2);
}

TEST_F(ListOpsTest, ANewMatchTakesTheLastFreedPlace) {
  const auto result = Record(RxValOps::AnyThat(cells, IsAboveSix));
  cells[1].Set(1);
  // The place freed by the 7 comes before that of the 9, so 20 replaces 9 as the answer although 9
  // still matches.
  cells[0].Set(20);
  cells[1].Set(2);
  EXPECT_THAT(result.Take(), ElementsAre(Some(7), Some(9), Some(20)));
}

TEST_F(ListOpsTest, APushWhosePredicateFailedIsMadeUpForByALaterRead) {
  bool fails = false;
  const auto match = RxValOps::AnyThat(cells, [&](int value) { return fails ? throw Exception("no") : value > 10; });
  Record(match);
  fails = true;
  // The predicate throws during the push, which logs one error and leaves the match out of date.
  // The later read, without subscribers, finds the 20.
  cells[0].Set(20);
  fails = false;
  tracker.Dispose();
  EXPECT_EQ(match.value(), Some(20));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ListOpsTest, AnyOf) {
  const std::vector flags{RxRef(false), RxRef(false)};
  const auto anyTrue = Record(RxValOps::AnyOf(flags));
  const auto anyFalse = Record(RxValOps::AnyOf(flags, false));
  const auto anySmall = Record(RxValOps::AnyOf(cells, IsAboveSix, false));
  const auto anyEight = Record(RxValOps::AnyOf(cells, 8));
  // After the first flag rises the other is still false, so anyFalse changes at the second one
  // only.
  for (const auto& flag : flags) flag.Set(true);
  cells[0].Set(8);
  // These are copies of the recordings, but a copy shares its received vector, so Take works on
  // the same data.
  for (const auto& rising : {anyTrue, anyEight}) EXPECT_THAT(rising.Take(), ElementsAre(false, true));
  for (const auto& falling : {anyFalse, anySmall}) EXPECT_THAT(falling.Take(), ElementsAre(true, false));
}

using ReactiveDictTest = ReactiveTest;

TEST_F(ReactiveDictTest, ReportsAReplacementAndARemovalInTheirOrders) {
  const ReactiveDict<char, int> dict;
  std::string story;
  dict.Get('k').SubscribeWithoutEmit(tracker, [&](Option<int> v) { story += v ? fmt::format(" ={}", *v) : " =none"; });
  dict.onAdded().Subscribe(tracker, [&](const auto& pair) { story += fmt::format(" +{}", pair.second); });
  dict.onRemoved().Subscribe(tracker, [&](const auto& pair) { story += fmt::format(" -{}", pair.second); });
  for (const int value : {1, 1, 2}) dict.Set('k', value);
  for (const char key : {'k', 'k', 'x'}) dict.Remove(key);
  // A replacement reports the removal, then the key's value, then the addition. A removal reports
  // the value first. Setting an equal value and removing an absent key report nothing.
  EXPECT_EQ(story, " =1 +1 -1 =2 +2 =none -2");
  EXPECT_THAT(dict.values(), IsEmpty());
}

TEST_F(ReactiveDictTest, AMappedDictionaryCatchesUpAndThenFollows) {
  const ReactiveDict<int, int> dict;
  dict.Set(1, 5);
  const auto onAdd = [&](const auto& pair) {
    // Asks for a key the dictionary lacks while the mapping is calling back, which must neither
    // disturb the mapping nor add a value to it.
    dict.Get(pair.first + 100);
    return std::vector{std::pair(-pair.first, pair.second * 10)};
  };
  const auto mapped = dict.Map(tracker, onAdd, [](const auto& pair) { return std::vector{-pair.first}; });
  EXPECT_THAT(mapped.values(), ElementsAre(Pair(-1, 50)));
  dict.Set(2, 6);
  dict.Remove(1);
  EXPECT_THAT(mapped.values(), ElementsAre(Pair(-2, 60)));
}

}  // namespace
}  // namespace Quillkit
