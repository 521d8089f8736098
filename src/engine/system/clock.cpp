/*
 * Splits a local time at its midnight into a date with its weekday and a time of day.
 */
#include "engine/system/clock.h"

namespace Engine {

CalendarTime CalendarTime::Of(LocalTime time) {
  // Floor rounds towards the past, so before 1970 the remainder is still not negative.
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::hh_mm_ss sinceMidnight(time - day);
  return {.date = std::chrono::year_month_day(day),
          .weekday = std::chrono::weekday(day),
          .hour = static_cast<int>(sinceMidnight.hours().count()),
          .minute = static_cast<int>(sinceMidnight.minutes().count()),
          .second = static_cast<int>(sinceMidnight.seconds().count())};
}

}  // namespace Engine
