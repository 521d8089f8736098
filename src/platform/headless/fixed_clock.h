#pragma once

#include "engine/system/clock.h"

namespace Engine {

/// A clock that moves only when told to. It starts on Wednesday, 4 June 2025, at ten in the morning.
class FixedClock final : public IClock {
 public:
  double Seconds() const override { return _seconds; }
  UtcTime UtcNow() const override { return UtcTime(LocalNow().time_since_epoch() - _aheadOfUtc); }
  LocalTime LocalNow() const override { return _start + Elapsed(); }

  void Advance(double seconds) { _seconds += seconds; }
  /// Sets the date as a user would, which leaves `Seconds` alone.
  void SetLocalTime(LocalTime now) { _start = now - Elapsed(); }
  void SetTimeZone(std::chrono::minutes aheadOfUtc) { _aheadOfUtc = aheadOfUtc; }

 private:
  LocalTime::duration Elapsed() const {
    return std::chrono::round<LocalTime::duration>(std::chrono::duration<double>(_seconds));
  }

  double _seconds = 0;
  LocalTime _start = std::chrono::local_days(std::chrono::year(2025) / 6 / 4) + std::chrono::hours(10);
  std::chrono::minutes _aheadOfUtc{0};
};

}  // namespace Engine
