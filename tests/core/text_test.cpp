/*
 * Checks how values turn into text and how enum members are found by name, also inside a template
 * and across gaps in their numbers.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <variant>

#include "core/math.h"

namespace Brimvale {
namespace {

// Attic leaves 1 to 39 unnamed, so finding it takes a search beyond the first gap.
enum class Room : std::uint8_t { Kitchen, Attic = 40 };

template <class A, class B>
struct Outer {
  enum class Side { Unknown = -1, Left2 = 2 };
};

TEST(Text, GivesEachKindOfValueItsForm) {
  EXPECT_EQ(FormatText("{} {} {} {}", true, 1.0f, 0.1f, -kInfinity), "True 1 0.1 -Infinity");
  // The indexes put the second argument first, and 3, which names no member of Room, is written as
  // its number.
  EXPECT_EQ(FormatText("{1}{0}", Room::Attic, static_cast<Room>(3)), "3Attic");
  EXPECT_EQ(ToText(std::vector{std::pair(1, "a"), std::pair(2, "b")}), "[(1, a), (2, b)]");
  EXPECT_EQ(ToText(Vector2(1, 0.5f)), "(1.00, 0.50)");
  EXPECT_EQ(ToText(std::shared_ptr<int>()), "");
  EXPECT_EQ(ToText(std::variant<int, std::string>("held")), "held");
  EXPECT_EQ(ToText(Exception("outer", std::make_exception_ptr(std::runtime_error("inner")))), "outer ---> inner");
  EXPECT_EQ(ShortTypeName(typeid(Outer<Room, Color>)), "Outer");
}

TEST(EnumNames, FindsMembersInsideTemplatesAndAcrossGaps) {
  using Side = Outer<int, Room>::Side;
  ASSERT_EQ(EnumMembers<Side>().size(), 2u);
  EXPECT_EQ(EnumName(Side::Unknown), "Unknown");
  EXPECT_EQ(EnumName(Side::Left2), "Left2");
  EXPECT_EQ(EnumMembers<Room>().back().value, Room::Attic);
}

}  // namespace
}  // namespace Brimvale
