#pragma once

#include <memory>
#include <string_view>

#include "services/ads/ad.h"
#include "services/contracts/analytics.h"
#include "services/telemetry/attribution.h"

namespace Brimvale {

/// What can happen to an ad unit.
enum class AdEvent {
  Request,
  RequestSuccess,
  RequestTimeOut,
  RequestFail,
  CanShow,
  CanShowExpired,
  Show,
  ShowFailed,
  WatchSuccess,
  WatchCanceled,
  WatchFailed,
};

/// Turns a network's events into analytics events such as "ADS_WS_CP_promo", and its impressions into revenue reports.
/// Copies report alike.
class AdEventsReporter {
 public:
  explicit AdEventsReporter(std::shared_ptr<IAttributionReporter> attributionReporter)
      : _attributionReporter(std::move(attributionReporter)) {}

  static std::string_view ToAnalyticsShortName(AdEvent adEvent);
  static std::string_view ToAnalyticsShortName(AdNetworkType adNetworkType);

  void Report(AdEvent adEvent, AdNetworkType adNetworkType, std::string_view adUnitId,
              const Analytics::Parameters& parameters = {}) const;
  void ReportAdImpression(const Analytics::AdImpression& adImpression) const;

 private:
  std::shared_ptr<IAttributionReporter> _attributionReporter;
};

}  // namespace Brimvale
