#pragma once

#include <chrono>

#include "core/namespaces.h"

namespace Engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

/// What a calendar and a clock on the wall show at one moment.
struct CalendarTime {
  static CalendarTime Of(LocalTime time);

  std::chrono::year_month_day date;
  std::chrono::weekday weekday;
  int hour = 0;  ///< 0 to 23.
  int minute = 0;
  int second = 0;
};

/// The device's clocks. Game time is the runtime's own.
class IClock {
 public:
  virtual ~IClock() = default;

  /// Seconds since the platform started. Never goes back, and counts through a pause.
  virtual double Seconds() const = 0;
  virtual UtcTime UtcNow() const = 0;
  virtual LocalTime LocalNow() const = 0;

  CalendarTime Calendar() const { return CalendarTime::Of(LocalNow()); }
};

}  // namespace Engine
