// What the app needs of an analytics, remote-configuration and attribution vendor. None is linked: LocalJournal and
// LocalRemoteConfig are what ships, and they send nothing to anyone.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "services/contracts/analytics.h"
#include "services/contracts/local_config_values.h"

namespace Brimvale {

enum class DependencyStatus { Available, UnavailableOther };

/// Analytics and crash reporting.
class ICloudSdk {
 public:
  virtual ~ICloudSdk() = default;

  virtual Task<DependencyStatus> CheckDependencies() = 0;
  virtual void LogEvent(const std::string& name, const Analytics::Parameters& parameters) = 0;
  /// A line that goes with the next crash report.
  virtual void LogLine(const std::string& line) = 0;
  virtual void RecordNonFatal(const std::exception& failure) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  /// The app may be ended without warning from now on.
  virtual void Flush() = 0;
};

/// Where a remote-configuration value came from. `Static` means that there is none.
enum class ValueSource { Static, Remote, Default };

/// A value as the remote-configuration service holds it.
struct ServiceValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  // Both throw when the text does not convert.
  bool AsBool() const;
  std::int64_t AsLong() const;
};

/// The remote-configuration service. A step that does not succeed fails its task.
class IRemoteConfigSdk {
 public:
  /// How long a fetch may take, and for how long its result serves further fetches.
  struct Settings {
    std::chrono::milliseconds fetchTimeout = std::chrono::minutes(1);
    std::chrono::milliseconds minimumFetchInterval = std::chrono::hours(12);
  };

  virtual ~IRemoteConfigSdk() = default;

  virtual Settings settings() const = 0;
  virtual void SetSettings(Settings settings) = 0;
  virtual Task<> SetDefaults(OrderedMap<std::string, RemoteConfig::Value> defaults) = 0;
  virtual Task<> Fetch() = 0;
  /// Makes what was fetched the values that `GetValue` gives.
  virtual Task<> Activate() = 0;
  virtual ServiceValue GetValue(const std::string& key) const = 0;
};

/// Learns what the ads have earned.
class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;

  virtual void LimitDataSharing() = 0;
  virtual void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) = 0;
};

/// The running app's vendors. Replace one before the service that uses it starts.
struct TelemetryVendors {
  static TelemetryVendors& Current();
  TelemetryVendors();

  std::shared_ptr<ICloudSdk> cloud;
  std::shared_ptr<IRemoteConfigSdk> remoteConfig;
  std::shared_ptr<IAttributionSdk> attribution;
};

}  // namespace Brimvale
