/*
 * Tests types that describe their own members, and the small value types for time, percentages and
 * ranges. One member table drives printing, comparing, diffing and searching, so a struct lists
 * its fields once. The range tests draw from the shared generator after seeding it, or check
 * properties that hold for any draw.
 */
#include <gmock/gmock.h>

#include "core/class_fields.h"
#include "core/duration.h"
#include "core/min_max.h"
#include "core/percentage.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

struct Swing {
  Duration delay;
  Option<Vector2> pivot;
  std::vector<int> beats;

  // The order here is the order of the printed text and of the diff. A member left out would go
  // unnoticed by both.
  static constexpr auto Members() {
    return std::tuple(Member{"delay", &Swing::delay}, Member{"pivot", &Swing::pivot}, Member{"beats", &Swing::beats});
  }
};

TEST(Record, PrintsAndDiffsItsMembersInOrder) {
  const Swing swing{Duration(1), Vector2(1, 0), {1, 2}};
  EXPECT_EQ(RecordText(swing), "Swing(delay: 1s, pivot: Some((1.00, 0.00)), beats: [1, 2])");
  // The diff descends into nested records, hence the path through _seconds, and describes options
  // and lists by the first way they differ.
  EXPECT_THAT(GetDiff(swing, {Duration(2), None, {1}}),
              ElementsAre("delay: _seconds: diff", "pivot: isSome!=isNone", "beats: different sizes"));
  // The diff lets a vector pass that is off by 1e-6, while RecordEquals below compares exactly and
  // tells the two apart.
  EXPECT_THAT(GetDiff(swing, {Duration(1), Vector2(1, 1e-6f), {1, 3}}), ElementsAre("beats: diff"));
  EXPECT_FALSE(RecordEquals(swing, {Duration(1), Vector2(1, 1e-6f), {1, 2}}));
}

TEST(Record, HashesItsMembersFromAFixedSeed) {
  const std::size_t one = DefaultHash<float>()(1.5f);
  const std::size_t two = DefaultHash<int>()(2);
  EXPECT_EQ(Duration(1.5f).Hash(), one ^ 6749);
  EXPECT_EQ(Percentage(1.5f).Hash(), Duration(1.5f).Hash());
  // Starting from the seed, the running hash is multiplied by 397 before the next member is mixed
  // in, so order matters.
  EXPECT_EQ(RecordHashOf(1.5f, 2), ((one ^ 6749) * 397) ^ two);
  EXPECT_EQ(Duration(std::nanf("")).Hash(), Duration(std::nanf("")).Hash());
}

TEST(Record, FindsItsMembersByType) {
  Swing swing;
  EXPECT_THAT(Misc::GetClassFields<Duration>(swing), ElementsAre(&swing.delay));
  // A vector of int is not an int member, so nothing is found.
  EXPECT_EQ(Misc::GetClassField<int>(swing), nullptr);
}

TEST(Duration, PrintsInItsLargestUnit) {
  // The larger unit is shown as a fraction and the smaller as a remainder: 90 seconds are 1.5m and
  // also 30s past the minute. A tiny negative value prints without a sign.
  const std::pair<float, std::string> cases[] = {{59.94f, "59.9s"},  {60, "1m 0s"},    {90, "1.5m 30s"},
                                                 {5400, "1.5h 30m"}, {86400, "1d 0h"}, {-0.01f, "0s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ToText(Duration(seconds)), text);
  EXPECT_LT(Duration(1), std::chrono::milliseconds(1500));
  EXPECT_EQ(ToText(Percentage(0.5f) + Percentage(0.75f)), "125%");
}

TEST(MinMax, WholeRangesRoundToEvenAndReachTheirTop) {
  // The exact middle is 2.5, and the half goes to the even 2.
  EXPECT_EQ((MinMaxInt{0, 5}.Lerp(0.5f)), 2);
  Random::Seed(1);
  std::set<int> drawn;
  for (int draw = 0; draw < 50; ++draw) drawn.insert(MinMaxInt{1, 3}.Random());
  EXPECT_THAT(drawn, ElementsAre(1, 2, 3));

  // At the ends of int, as a damaged count may give them.
  constexpr int kTop = std::numeric_limits<int>::max();
  constexpr int kBottom = std::numeric_limits<int>::min();
  // Since the top is included, max + 1 would overflow for the first two pairs, and the width of
  // the last pair doesn't fit an int.
  const std::pair<int, int> ends[] = {{kTop, kTop}, {kTop - 1, kTop}, {kBottom, kBottom + 1}, {kBottom, kTop}};
  for (const auto& [min, max] : ends) {
    for (int draw = 0; draw < 20; ++draw) {
      const int value = MinMaxInt{min, max}.Random();
      EXPECT_TRUE(value >= min && value <= max) << min << " " << max << ": " << value;
    }
  }
}

TEST(MinMax, ReversedBoundsContainOnlyWhatLiesBetween) {
  EXPECT_TRUE((MinMaxFloat{0, 10}.Contains(10)));
  EXPECT_TRUE((MinMaxFloat{10, 0}.Contains(5)));
  // Once reversed, the range no longer includes its ends, though 5 is still inside.
  EXPECT_FALSE((MinMaxFloat{10, 0}.Contains(10)));
  EXPECT_FALSE((MinMaxFloat{0, 10}.Contains(std::nanf(""))));
}

TEST(MinMax, AColourMovesAsOneAndAVectorByAxis) {
  Random::Seed(1);
  const Color color = MinMaxColor{Color::kBlack, Color::kWhite}.Random();
  // One draw serves all channels, so a blend of black and white stays grey; the vector below draws
  // per axis.
  EXPECT_EQ(color.r, color.b);
  const Vector2 point = MinMaxVector2{{0, 0}, {1, 1}}.Random();
  EXPECT_NE(point.x, point.y);
}

}  // namespace
}  // namespace Brimvale
