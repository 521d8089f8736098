/*
 * Turns the hour and minute hands of a wall clock to the platform's calendar time, once at the
 * start and then at a fixed interval. A coroutine bound to the component's lifetime does the
 * repeating.
 */
#include "game/devices/office/wall_clock.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/system/platform.h"

namespace Vozira {
namespace {

constexpr float kDegreesPerHour = -30;
constexpr float kDegreesPerMinute = -6;
constexpr float kMinutesPerHour = 60;
constexpr int kHoursOnDial = 12;
constexpr float kRefreshSeconds = 60;  ///< Of game time, counted from the start rather than on the minute.

}  // namespace

Clock::HandAngles Clock::AnglesAt(const CalendarTime& time) {
  // The minutes carry the hour hand on between two marks: 15:30 gives 3.5 hours, so -105 degrees
  // for the hour hand and -180 for the minute hand.
  const float hours = static_cast<float>(time.minute) / kMinutesPerHour + static_cast<float>(time.hour % kHoursOnDial);
  return {.hour = hours * kDegreesPerHour, .minute = static_cast<float>(time.minute) * kDegreesPerMinute};
}

void Clock::Describe(Fields& fields) {
  fields.Add("_minuteHand", _minuteHand).Required();
  fields.Add("_hourHand", _hourHand).Required();
}

void Clock::OnStart() { Spawn(lifetime(), UpdateClockHands()); }

// Ends with the clock.
Task<> Clock::UpdateClockHands() {
  while (true) {
    const HandAngles angles = AnglesAt(Platform::Current().clock().Calendar());
    _hourHand->SetLocalAngle(angles.hour);
    _minuteHand->SetLocalAngle(angles.minute);
    co_await Delay(kRefreshSeconds);
  }
}

}  // namespace Vozira
