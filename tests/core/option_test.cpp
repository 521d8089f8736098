/*
 * Tests the option type: when it counts as full, how it converts, and which callbacks it runs.
 * Being full is separate from the value held, so false and null pointers can be contents. The
 * final test covers the equality and hashing that options share with other values.
 */
#include "core/option.h"

#include <gmock/gmock.h>

#include "core/math.h"

namespace Brimvale {
namespace {

TEST(Option, IsFullWhateverItHolds) {
  EXPECT_TRUE(Some(false));
  EXPECT_TRUE(Some<int*>(nullptr));
  // OptionOf maps null to None, whereas Some keeps it.
  EXPECT_FALSE(OptionOf<int*>(nullptr));
  EXPECT_EQ(ToText(Some(Option<int>())), "Some(None)");
  EXPECT_EQ(ToText(Some<int*>(nullptr)), "Some()");
  EXPECT_NE(Some(0), None);
}

TEST(Option, ReadingAnEmptyOneThrowsOrGivesTheDefault) {
  const Option<int> empty;
  int value = 7;
  EXPECT_FALSE(empty.ValueOut(value));
  // A failed read resets the variable instead of leaving 7.
  EXPECT_EQ(value, 0);
  EXPECT_THROW(*empty, NullReferenceError);
  EXPECT_THROW(Option<std::string>()->clear(), NullReferenceError);
  EXPECT_THAT([&] { empty.GetOrThrow("why"); }, testing::ThrowsMessage<Exception>("why"));
}

TEST(Option, ConvertsFromValuesAndOtherOptions) {
  const Option<std::string> text = "cup";
  const Option<std::string> converted = Some("cup");
  const Option<Option<int>> nested = Some(1);
  const Option<Vector2> point = Vector2(1, 2);
  EXPECT_EQ(text, converted);
  EXPECT_TRUE(text == "cup");
  EXPECT_EQ(**nested, 1);
  EXPECT_EQ(point->y, 2);
  // An empty option must convert to an empty one. Going through its own truth value would give
  // Some(false).
  EXPECT_TRUE(Option<bool>(Option<int>()).isNone());

  Option<std::unique_ptr<int>> owner = std::make_unique<int>(3);
  // Take moves the pointer out and leaves None behind.
  EXPECT_EQ(**owner.Take(), 3);
  EXPECT_TRUE(owner == None);
}

TEST(Option, CallsOnlyTheBranchThatIsTaken) {
  // Accepts whatever arguments it is given, so it can stand in any branch that must not run.
  const auto never = [](auto...) -> int { throw Exception("called"); };
  const Option<int> empty;
  EXPECT_EQ(empty.Map(never), None);
  EXPECT_EQ(empty.Filter(never), None);
  EXPECT_EQ(Some(1).Zip(empty, never), None);
  EXPECT_EQ(Some(1).OrElse(never), 1);
  EXPECT_EQ(empty.Fold(4, never), 4);
  EXPECT_EQ(empty.Fold([] { return 5; }, never), 5);
  // Just the second option is full, so the last function is used and gives -2.
  EXPECT_EQ(empty.Fold2(Some(2), never, never, never, std::negate()), -2);
  EXPECT_EQ(Some(3).Fold2(Some(2), never, std::minus(), never, never), 1);
  EXPECT_EQ(empty | Some(2) | Some(3), 2);
}

TEST(Equality, CallsNanEqualToItselfAtAnyDepth) {
  const float nan = std::nanf("");
  EXPECT_EQ(Some(nan), Some(nan));
  // Values that compare equal must hash alike, so the sign of NaN and of zero can't enter the
  // hash.
  EXPECT_EQ(HashOf(nan, 0.f), HashOf(-nan, -0.f));
  const std::vector nested{std::pair(Vector2(nan, 1), Color(nan, 0, 0))};
  EXPECT_TRUE(AreEqual(nested, nested));
  EXPECT_FALSE(AreEqual(Vector2(1, 0), Vector2(1, 1e-7f)));
  // Functions can't be compared, and that has to show through both the option and the vector
  // around it.
  static_assert(!Equatable<std::vector<Option<std::function<void()>>>>);
}

}  // namespace
}  // namespace Brimvale
