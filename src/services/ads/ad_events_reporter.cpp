/*
 * Builds analytics event names from short codes for the event and the network, and passes ad
 * revenue on to both attribution and analytics.
 */
#include "services/ads/ad_events_reporter.h"

namespace Brimvale {

// The codes become part of logged event names, so changing one makes the same event appear under a
// new name.
std::string_view AdEventsReporter::ToAnalyticsShortName(AdEvent adEvent) {
  switch (adEvent) {
    case AdEvent::Request: return "R";
    case AdEvent::RequestSuccess: return "RS";
    case AdEvent::RequestTimeOut: return "RTO";
    case AdEvent::RequestFail: return "RF";
    case AdEvent::CanShow: return "CS";
    case AdEvent::CanShowExpired: return "CSE";
    case AdEvent::Show: return "S";
    case AdEvent::ShowFailed: return "SF";
    case AdEvent::WatchSuccess: return "WS";
    case AdEvent::WatchCanceled: return "WC";
    case AdEvent::WatchFailed: return "WF";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from a number. The
  // switch has no default, so compilers can warn when a new enumerator lacks a case.
  throw ExhaustiveMatchError(adEvent);
}

std::string_view AdEventsReporter::ToAnalyticsShortName(AdNetworkType adNetworkType) {
  switch (adNetworkType) {
    case AdNetworkType::CrossPromo: return "CP";
    case AdNetworkType::EngineMediation: return "UM";
    case AdNetworkType::SuperAwesome: return "SA";
    case AdNetworkType::Kidoz: return "KI";
    case AdNetworkType::Mediation: return "LP";
    case AdNetworkType::HuaweiPetal: return "HP";
    case AdNetworkType::CrazyGames: return "CG";
    case AdNetworkType::GameDistribution: return "GD";
    case AdNetworkType::GamePix: return "GP";
  }
  throw ExhaustiveMatchError(adNetworkType);
}

void AdEventsReporter::Report(AdEvent adEvent, AdNetworkType adNetworkType, std::string_view adUnitId,
                              const Analytics::Parameters& parameters) const {
  // Show for CrossPromo with the unit id "a1" gives "ADS_S_CP_a1". An event or network without a
  // code throws before anything is logged.
  Analytics::instance().LogEvent(
      FormatText("ADS_{0}_{1}_{2}", ToAnalyticsShortName(adEvent), ToAnalyticsShortName(adNetworkType), adUnitId),
      parameters);
}

void AdEventsReporter::ReportAdImpression(const Analytics::AdImpression& adImpression) const {
  // Attribution gets only platform, currency and value, while analytics gets the whole impression.
  // If the first call throws, the impression is not logged.
  _attributionReporter->ReportAdRevenue(adImpression.adPlatform, adImpression.currency, adImpression.value);
  Analytics::instance().LogAdImpressionEvent(adImpression);
}

}  // namespace Brimvale
