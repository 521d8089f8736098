/*
 * Tests the searches, lazy filters, list helpers and matching functions that work on whole
 * sequences. Endless ranges and call counters show how much of a source is read, and when. Many
 * helpers have a throwing and a lenient form, and the tests fix which of them does what on empty
 * input or a bad index. The random tests seed the generator first where the outcome depends on the
 * draws.
 */
#include <gmock/gmock.h>

#include "core/lists.h"
#include "core/match_with.h"
#include "core/misc_random.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

bool IsOdd(int number) { return number % 2 != 0; }

TEST(Sequences, SearchesStopAtTheirAnswer) {
  // Without an end, a search that read past its answer would hang the test.
  const auto endless = std::views::iota(2);
  EXPECT_EQ(HeadOption(endless), 2);
  EXPECT_EQ(FirstOpt(endless, IsOdd), 3);
  EXPECT_EQ(CollectFirst(endless, [](int number) { return Opt(IsOdd(number), number * 10); }), 30);
  // The second element settles it, so no more need be read.
  EXPECT_EQ(OnlyOneOption(endless), None);
  EXPECT_EQ(OnlyOneOption(std::vector{4}), 4);
  int found = 7;
  EXPECT_FALSE(TryFindObject(std::vector{2}, IsOdd, found));
  // A failed search overwrites the 7 with the default.
  EXPECT_EQ(found, 0);
}

TEST(Sequences, FiltersKeepTheOrder) {
  const std::vector numbers{1, 2, 3, 4};
  EXPECT_EQ(ToText(Partition(numbers, IsOdd)), "([1, 3], [2, 4])");
  // The function gives the key to look up: 2 and 4 become -2 and -4 and are left out.
  EXPECT_THAT(Except(numbers, std::set{-2, -4}, std::negate()).ToVector(), ElementsAre(1, 3));
  EXPECT_THAT(Except(numbers, std::vector{1}).ToVector(), ElementsAre(2, 3, 4));
  EXPECT_THAT(Flatten(std::vector<Option<int>>{1, None, 3}).ToVector(), ElementsAre(1, 3));
  EXPECT_EQ(Flatten(Some(Some(3))), 3);
  EXPECT_EQ(MkStr(std::map<int, char>{{1, 'a'}, {2, 'b'}}, ", ", "[", "]"), "[1->a, 2->b]");
}

TEST(Sequences, FiltersReadTheirSourceAnewAtEachPassAndOnlyAsFarAsAsked) {
  int calls = 0;
  // Building the filter runs nothing. Two full passes over three numbers make 6 calls, and
  // HeadOption stops after one more, as 1 already passes.
  const auto odd = Collect(std::vector{1, 2, 3}, [&calls](int number) {
    ++calls;
    return Opt(IsOdd(number), number);
  });
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(odd.ToVector(), ElementsAre(1, 3));
  EXPECT_THAT(odd.ToVector(), ElementsAre(1, 3));
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(HeadOption(odd), 1);
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(HeadOption(Collect(std::vector<int>(), [](int number) { return Some(number); })), None);

  const std::vector numbers{1, 2, 3, 4};
  std::set excluded{2, 4};
  const auto kept = Except(numbers, excluded);
  EXPECT_THAT(kept.ToVector(), ElementsAre(1, 3));
  // The filter refers to this set rather than to a copy, so the next pass drops 3 as well. The set
  // must therefore outlive the filter.
  excluded.insert(3);
  EXPECT_THAT(kept.ToVector(), ElementsAre(1));
}

TEST(Sequences, CastingSearchSkipsOtherTypesAndNull) {
  ArgumentError other("other");
  InvalidStateError wanted("wanted");
  InvalidStateError* found = nullptr;
  EXPECT_TRUE(
      TryFindObjectWithCast(std::vector<Exception*>{nullptr, &other, &wanted}, [](auto*) { return true; }, found));
  // Null and the ArgumentError come first but fail the cast, so the predicate is not what rejects
  // them.
  EXPECT_EQ(found, &wanted);
  EXPECT_EQ(TryDownCast<InvalidStateError>(static_cast<Exception*>(&other)), None);
}

TEST(Sequences, SumGoesLeftToRightAndSeesWhatIsAppended) {
  // The order matters for floats: 1e8 + 1 rounds back to 1e8, which cancels to 0, and the last 1
  // remains. Another order could give 2.
  EXPECT_EQ(Sum(std::list{1e8f, 1.f, -1e8f, 1.f}, std::identity()), 1);
  std::vector growing{1};
  const auto appending = [&](int number) {
    // Appends 2 and then 3 during the walk, for a sum of 6. Growth may move the vector's storage,
    // so Sum can't hold on to iterators here.
    if (number < 3) growing.push_back(number + 1);
    return number;
  };
  EXPECT_EQ(Sum(growing, appending), 6);
}

TEST(Lists, BadIndicesThrowAndChangeNothing) {
  std::vector<char> empty;
  std::vector letters{'a', 'b', 'c'};
  EXPECT_THROW(RandomItem(empty), BadIndexError);
  EXPECT_THROW(GetWrapped(empty, 0), BadIndexError);
  EXPECT_THROW(GetWrapped(letters, -1), BadIndexError);
  EXPECT_THROW(RemoveLast(empty), BadIndexError);
  EXPECT_THROW(RemoveAtReplacingWithLast(letters, 3), BadIndexError);
  // The lenient form returns a default character where RandomItem throws.
  EXPECT_EQ(GetRandom(empty), '\0');
  EXPECT_EQ(Get(letters, -1), None);
  // For a map, -1 is a key like any other and not an index.
  EXPECT_EQ(Get(std::map<int, int>{{-1, 4}}, -1), 4);
  // Wraps by remainder: 7 % 3 is 1.
  EXPECT_EQ(GetWrapped(letters, 7), 'b');
  EXPECT_THAT(Splice(letters, 5), ElementsAre());
  EXPECT_EQ(RemoveAtReplacingWithLast(letters, 0), 'a');
  // The last letter filled the gap, so the order changes.
  EXPECT_THAT(letters, ElementsAre('c', 'b'));
}

TEST(Lists, TryRemoveTakesOnlyTheFirst) {
  std::vector letters{'a', 'b', 'a'};
  EXPECT_TRUE(TryRemove(letters, 'a'));
  EXPECT_FALSE(TryRemove(letters, 'x'));
  EXPECT_THAT(letters, ElementsAre('b', 'a'));
}

TEST(Lists, ShuffleReachesEveryOrder) {
  Random::Seed(1);
  std::set<std::string> orders;
  for (int round = 0; round < 100; ++round) {
    // Starts from the same order in each round, so the orders found come from single shuffles.
    std::string letters = "abc";
    orders.insert(Shuffle(letters));
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(MiscRandom, DrawsStayInsideTheirRanges) {
  Misc::RandomSeed("lantern");
  EXPECT_THAT(Misc::RandomString(200), testing::MatchesRegex("[a-z1-9]{200}"));
  EXPECT_EQ(Misc::RandomString(-1), "");
  // With false the vector lies on the unit sphere; with true, inside the circle.
  EXPECT_FLOAT_EQ(Magnitude(Misc::RandomNormal3(false)), 1);
  EXPECT_LT(Magnitude(Misc::RandomNormal2(true)), 1);
}

TEST(MatchWith, ReportsDuplicatesThenTheSecondListThenWhatIsLeft) {
  std::string calls;
  MatchWithIndex(
      std::string("xyx"), std::string("yzy"), std::identity(), std::identity(),
      [&](int a, char, int b, char) { calls += FormatText("({},{}) ", a, b); },
      [&](int a, char) { calls += FormatText("a{} ", a); }, [&](int b, char) { calls += FormatText("b{} ", b); });
  // The second x is reported first as a duplicate. Then the second list is walked: its first y
  // takes the pair, z has no partner, and the last y finds its partner used up. The x at 0 is left
  // over.
  EXPECT_EQ(calls, "a2 (1,0) b1 b2 a0 ");
}

TEST(MatchWith, APairIsUsedUpEvenWhenNobodyListens) {
  // No function is given for pairs, yet the first y still consumes its partner. The second y is
  // therefore collected before the leftover x, while w is mapped to None and dropped.
  const auto collected = MatchWithAndCollect<char>(
      std::string("xwy"), std::string("yy"), std::identity(), std::identity(), nullptr,
      [](char a) { return Opt(a != 'w', a); }, [](char b) { return Some(b); });
  EXPECT_THAT(collected, ElementsAre('y', 'x'));
}

}  // namespace
}  // namespace Brimvale
