/*
 * Converts configuration texts to typed values and sets up the app's default vendors. One
 * `LocalJournal` serves as both `cloud` and `attribution`, so their records share one text and one
 * file.
 */
#include "services/telemetry/vendors.h"

#include <charconv>

#include "core/app_local.h"
#include "services/telemetry/local_journal.h"
#include "services/telemetry/local_remote_config.h"

namespace Brimvale {

bool ServiceValue::AsBool() const {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw ArgumentError("The value is neither true nor false");
}

std::int64_t ServiceValue::AsLong() const {
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The whole text must be the number: "12" gives 12, while "12a", an empty text and an
  // overflowing number throw.
  if (error != std::errc() || stop != end) throw ArgumentError("The value is no whole number");
  return number;
}

TelemetryVendors& TelemetryVendors::Current() { return AppLocal<TelemetryVendors>(); }

TelemetryVendors::TelemetryVendors() : remoteConfig(std::make_shared<LocalRemoteConfig>()) {
  const auto journal = std::make_shared<LocalJournal>();
  cloud = journal;
  attribution = journal;
}

}  // namespace Brimvale
