#pragma once

#include <string>

#include "engine/system/json_fwd.h"
#include "services/telemetry/vendors.h"

namespace Brimvale {

/// Analytics, crash reports and attribution as JSON lines in one file of the data folder, from which the oldest lines
/// fall away. Writing waits for the disk, so it is done when the app is put away and after a failure, never for a drag.
class LocalJournal final : public ICloudSdk, public IAttributionSdk {
 public:
  static constexpr const char* kFile = "Analytics.jsonl";
  static constexpr std::size_t kMaxBytes = 256 << 10;

  Task<DependencyStatus> CheckDependencies() override;
  void LogEvent(const std::string& name, const Analytics::Parameters& parameters) override;
  void LogLine(const std::string& line) override;
  void RecordNonFatal(const std::exception& failure) override;
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void Flush() override;

  void LimitDataSharing() override;
  void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) override;

 private:
  void Append(Json record);
  void DropOldest();
  Task<> FlushSoon();

  std::string _lines;
  bool _isOpen = false;
  bool _isDirty = false;
  TaskSlot _pendingFlush;
};

}  // namespace Brimvale
