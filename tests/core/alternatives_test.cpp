/*
 * Checks the types that hold one of several alternatives, mostly by turning a value to text, so
 * that the case and its content are compared in one step. Several tests give two cases the same
 * type, where the stored value alone could not tell them apart. The mapping tests also apply a
 * function to the side that is absent and expect no change.
 */
#include <gmock/gmock.h>

#include "core/either.h"
#include "core/ior.h"
#include "core/match.h"
#include "core/one_of.h"

namespace Brimvale {
namespace {

TEST(Either, StartsAsARightAndKeepsEqualSidesApart) {
  using Same = Either<int, int>;
  EXPECT_EQ(Same(), Same::Right(0));
  EXPECT_NE(Same::Left(1), Same::Right(1));
  EXPECT_EQ(Some(1).ToLeft([] { return 2; }), Same::Left(1));
  EXPECT_EQ(Option<int>().ToRight([] { return 2; }), Same::Left(2));

  int left = 7;
  int right = 7;
  EXPECT_FALSE(Same::Left(1).ValueOut(left, right));
  // The out parameter of the absent side is overwritten too: right goes from 7 to the default 0.
  EXPECT_EQ(std::pair(left, right), std::pair(1, 0));
}

TEST(Either, MapsOnlyTheSideItHolds) {
  const Either<std::string, int> failure = "abc";
  const Either<std::string, int> value = 2;
  EXPECT_EQ(ToText(failure.MapRight(std::negate())), "Left(abc)");
  EXPECT_EQ(ToText(value.MapRight(std::negate())), "Right(-2)");
  EXPECT_EQ(ToText(failure.MapLeft([](const std::string& text) { return text.size(); })), "Left(3)");
  EXPECT_EQ(value.FlatMapRight([](int) { return AsLeft<bool>(std::string("no")); }).LeftValue(), "no");
  EXPECT_THAT([&] { failure.GetRightOrThrow(); },
              testing::ThrowsMessage<Exception>("Should be right value, but was left(abc"));
}

TEST(OneOf, TellsItsCasesApartEvenWhenTheirTypesAreTheSame) {
  using Hit = OneOf<int, std::string, int>;
  EXPECT_EQ(ToText(Hit()), "A(0)");
  EXPECT_EQ(Hit("cup").AsB(), "cup");
  EXPECT_EQ(Hit::OfC(3).AsA(), None);
  // Fold picks its function by case, not by type, so the third one turns 3 into -3.
  EXPECT_EQ(Hit::OfC(3).Fold(std::identity(), [](const std::string&) { return 0; }, std::negate()), -3);
}

TEST(Ior, HoldsWhatItsOptionsHeld) {
  using Pair = Ior<int, char>;
  // With neither side present there is no Ior at all, so A returns an option.
  EXPECT_TRUE(Pair::A(None, None).isNone());
  const Pair both = *Pair::A(1, 'x');
  EXPECT_EQ(both.Left(), 1);
  EXPECT_EQ(both.OnlyLeft(), None);
  EXPECT_EQ(ToText(both.MapLeft(std::negate())), "Both(-1, x)");
  EXPECT_EQ(ToText(Pair::Right('x').MapLeft(std::negate())), "Right(x)");
}

TEST(Union, PrintsItsCaseAndValue) {
  const std::variant<bool, float> position = 1.5f;
  // The label is chosen by the variant's index: float is alternative 1, hence Scroll.
  EXPECT_EQ(UnionText("FloorPosition", position, {"Side", "Scroll"}), "FloorPosition(Scroll, 1.5)");
  EXPECT_EQ(AsCase<bool>(position), None);
}

}  // namespace
}  // namespace Brimvale
