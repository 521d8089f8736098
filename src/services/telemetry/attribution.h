#pragma once

#include <string>

#include "services/telemetry/vendors.h"

namespace Brimvale {

/// Is told what each showing of an ad has earned.
class IAttributionReporter {
 public:
  virtual ~IAttributionReporter() = default;
  virtual void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) = 0;
};

/// Tells nobody.
class AttributionReporterNoOp final : public IAttributionReporter {
 public:
  void ReportAdRevenue(const std::string&, const std::string&, double) override {}
};

/// Tells the attribution vendor, which it first limits to the least sharing.
class AttributionManager final : public IAttributionReporter {
 public:
  AttributionManager() { TelemetryVendors::Current().attribution->LimitDataSharing(); }

  void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) override {
    TelemetryVendors::Current().attribution->ReportAdRevenue(adPlatform, currency, revenue);
  }
};

}  // namespace Brimvale
