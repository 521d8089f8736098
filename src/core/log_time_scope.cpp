/*
 * Reads the clock on construction and again on destruction, and logs the difference as fractional
 * milliseconds.
 */
#include "core/log_time_scope.h"

#include "core/log.h"
#include "core/text.h"

namespace Brimvale {
namespace {

using Milliseconds = std::chrono::duration<float, std::milli>;

// Exceeded, not reached: exactly 5 ms stays silent, 5.5 ms is logged.
constexpr Milliseconds kSlowBlock{5};

}  // namespace

LogTimeScope::LogTimeScope(std::string title, bool logStart, Clock now)
    : _title(std::move(title)), _logStart(logStart), _now(std::move(now)), _start(_now()) {
  if (_logStart) Log::Info(FormatText("--- STARTING `{}` ---", _title));
}

LogTimeScope::~LogTimeScope() {
  // An exception that leaves a destructor ends the process, so one from the clock or the
  // formatting is logged instead.
  Log::Guard([this] { Report(); });
}

void LogTimeScope::Report() const {
  const Milliseconds elapsed = _now() - _start;
  if (_logStart) {
    Log::Info(FormatText("--- FINISHING `{}` took {}ms ---", _title, elapsed.count()));
  } else if (elapsed > kSlowBlock) {
    Log::Info(FormatText("`{}` took {}ms", _title, elapsed.count()));
  }
}

}  // namespace Brimvale
