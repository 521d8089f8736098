#pragma once

#include "engine/system/clock.h"

namespace Engine {

/// The operating system's clocks and time zone.
class SystemClock final : public IClock {
 public:
  double Seconds() const override;
  UtcTime UtcNow() const override;
  LocalTime LocalNow() const override;

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace Engine
