#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/namespaces.h"

namespace Brimvale {

/// Logs how long its block took. With `logStart` it always reports the start and the end; without, only a slow block.
class LogTimeScope {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit LogTimeScope(std::string title, bool logStart = false, Clock now = std::chrono::steady_clock::now);
  LogTimeScope(const LogTimeScope&) = delete;
  LogTimeScope& operator=(const LogTimeScope&) = delete;
  ~LogTimeScope();

 private:
  void Report() const;

  std::string _title;
  bool _logStart;
  Clock _now;
  std::chrono::steady_clock::time_point _start;
};

}  // namespace Brimvale
