/*
 * Reads a steady count since the object was made, which setting the system's time does not move,
 * and the wall clock in UTC and local time.
 */
#include "platform/desktop/system_clock.h"

#include <ctime>

namespace Engine {

double SystemClock::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

UtcTime SystemClock::UtcNow() const { return std::chrono::floor<UtcTime::duration>(std::chrono::system_clock::now()); }

LocalTime SystemClock::LocalNow() const {
  const UtcTime now = UtcNow();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is in seconds east of UTC, daylight saving included: 3600 for UTC+1.
  return LocalTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace Engine
