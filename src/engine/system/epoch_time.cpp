/*
 * Packs the platform clock's current time into an int, in UTC or as a local date.
 */
#include "engine/system/epoch_time.h"

#include "engine/system/platform.h"

namespace Brimvale {

int EpochTime::GetTime() {
  const UtcTime now = Platform::Current().clock().UtcNow();
  return static_cast<int>(std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count());
}

int Misc::GetTimeInt() {
  const std::chrono::year_month_day today = Platform::Current().clock().Calendar().date;
  // 9 March 2024 gives 20240000 + 309 = 20240309, so later dates compare greater.
  return int{today.year()} * 10000 + static_cast<int>(unsigned{today.month()} * 100 + unsigned{today.day()});
}

}  // namespace Brimvale
