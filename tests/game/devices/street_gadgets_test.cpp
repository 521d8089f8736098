/*
 * Checks the arithmetic of a conveyor belt and a clock through static functions, with no scene
 * loaded. The belt tests go through Carry, which makes one pass over a belt from -3 to 3. The
 * clock test compares both hands with angles worked out beforehand.
 */
#include <gtest/gtest.h>

#include "game/devices/conveyor/conveyor_belt.h"
#include "game/devices/office/wall_clock.h"

namespace Vozira {
namespace {

using Item = ConveyorBelt::Item;

std::vector<Item> Carry(std::vector<Item> items, float speed, float seconds) {
  // Numbered before the pass and sorted by that number after it, so a test finds its items where
  // it listed them, whatever order the pass leaves.
  for (std::size_t i = 0; i < items.size(); ++i) items[i].index = i;
  ConveyorBelt::CarryPass(items, speed, seconds, -3, 3);
  std::ranges::sort(items, {}, &Item::index);
  return items;
}

TEST(ConveyorBelt, CarriesToTheFarEndAndStopsThere) {
  // x is the middle of an item, so one of size 1 stops at 3 - 0.5 = 2.5.
  EXPECT_FLOAT_EQ(Carry({{.x = 0, .size = 1}}, 2, 0.5f)[0].x, 1);
  EXPECT_FLOAT_EQ(Carry({{.x = 0, .size = 1}}, 2, 1.25f)[0].x, 2.5f);
  EXPECT_FLOAT_EQ(Carry({{.x = 2.5f, .size = 1}}, 2, 1)[0].x, 2.5f);
}

TEST(ConveyorBelt, PacksEndToEndAndDropsWhatHasNoRoom) {
  struct Case {
    float width;
    float start;
    float place;
    bool falls;
  };
  for (const Case& c : {Case{4, -2, -1, false}, Case{10, -5, -4, true}}) {
    // The first two fill the belt from 1 to 3. The third then ends at 1: width 4 puts its middle
    // at -1, and width 10 at -4, before the start of the belt.
    const auto items = Carry({{.x = 2.5f, .size = 1}, {.x = 1.5f, .size = 1}, {.x = c.start, .size = c.width}}, 2, 10);
    EXPECT_FLOAT_EQ(items[2].x, c.place) << c.width;
    EXPECT_EQ(items[2].isPastEnd, c.falls) << c.width;
    EXPECT_FALSE(items[0].isPastEnd || items[1].isPastEnd);
  }
}

TEST(ConveyorBelt, NegativeSpeedMirrorsAndZeroOnlyDropsWhatIsBeyond) {
  const auto left = Carry({{.x = -2.5f, .size = 1}, {.x = -1.5f, .size = 1}, {.x = 5, .size = 10}}, -2, 10);
  EXPECT_FLOAT_EQ(left[2].x, 4);
  EXPECT_TRUE(left[2].isPastEnd);
  EXPECT_FALSE(left[0].isPastEnd || left[1].isPastEnd);

  const auto still = Carry({{.x = 0, .size = 1}, {.x = 3.5f, .size = 1}}, 0, 1);
  EXPECT_FLOAT_EQ(still[0].x, 0);
  EXPECT_FALSE(still[0].isPastEnd);
  EXPECT_TRUE(still[1].isPastEnd);
}

TEST(Clock, HandsFollowTheLocalTime) {
  struct Case {
    int hour;
    int minute;
    Clock::HandAngles angles;
  };
  // Clockwise is negative. At 15:30 the hour hand has gone 3.5 * 30 = 105 degrees and the minute
  // hand 30 * 6 = 180.
  for (const Case& c :
       {Case{15, 30, {-105, -180}}, Case{0, 0, {0, 0}}, Case{12, 0, {0, 0}}, Case{23, 59, {-359.5f, -354}}}) {
    const CalendarTime time{.hour = c.hour, .minute = c.minute};
    EXPECT_EQ(Clock::AnglesAt(time), c.angles) << c.hour << ":" << c.minute;
  }
}

}  // namespace
}  // namespace Vozira
