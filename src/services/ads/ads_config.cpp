/*
 * Turns the configuration's JSON text into an AdsConfig, or into None with a logged reason. Parse
 * hands the text to StoredValue, and the Describe methods tie each JSON key to a member.
 */
#include "services/ads/ads_config.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "services/telemetry/mask_secrets.h"

namespace Brimvale {
namespace {

/// A member's name or any number, so that a newer server's configuration still parses.
template <class Enum>
struct OpenEnum {
  // A reference, so that reading writes straight into the member that AdUnit::Describe wrapped.
  Enum& value;
};

}  // namespace
}  // namespace Brimvale

// Stands between the two namespace blocks because a template of Engine cannot be specialized
// inside Brimvale.
template <class Enum>
struct Engine::FieldReader<Brimvale::OpenEnum<Enum>> {
  static void Read(const FieldValue& value, OpenEnum<Enum>& target) {
    // The cast is unchecked: 99 becomes an enumeration value even if no member has that number, so
    // code that switches on it must expect such values.
    target.value = value.isText() ? value.As<Enum>() : static_cast<Enum>(value.As<int>());
  }
};

namespace Brimvale {

void AdsConfig::Mediation::Describe(Fields& fields) { fields.Add("appKey", appKey); }

void AdsConfig::WaterfallSettings::Describe(Fields& fields) {
  fields.Add("maxConcurrentLoadRequests", maxConcurrentLoadRequests);
  fields.Add("loadRequestTimeout", loadRequestTimeout);
  fields.Add("penaltyDuration", penaltyDuration);
  fields.Add("delayBetweenLoads", delayBetweenLoads);
  fields.Add("maxFallbackDurationAfterFailedShow", maxFallbackDurationAfterFailedShow);
}

void AdsConfig::AdUnit::Describe(Fields& fields) {
  OpenEnum<AdNetworkType> network{adNetwork};
  OpenEnum<AdType> type{adType};
  fields.Add("adNetwork", network).Required();
  fields.Add("adType", type).Required();
  fields.Add("adUnitId", adUnitId).Required();
}

void AdsConfig::Describe(Fields& fields) {
  fields.Add("mediation", mediation).Required();
  fields.Add("waterfallSettings", waterfallSettings).Required();
  fields.Add("pullRewardedAds", pullRewardedAds).Required();
  fields.Add("pushAds", pushAds).Required();
}

Option<AdsConfig> AdsConfig::Parse(const std::string& jsonText) {
  AdsConfig config;
  try {
    StoredValue::Parse(jsonText, "AdsPriority").Read(config);
  } catch (const ContentError& error) {
    // A syntax error goes on to quote the text that it stopped at, which may be the key.
    const std::string_view problem = error.what();
    // Without the marker, find gives npos and substr keeps the whole message.
    Log::Error(FormatText("Exception while parsing config: {0}. Json: {1}",
                          problem.substr(0, problem.find("; last read")), MaskAppKey(jsonText)));
    return None;
  }
  // An empty pushAds is accepted, as only the rewarded list is checked.
  if (config.pullRewardedAds.empty()) {
    Log::Error("Rewarded ads configuration arrays can not be empty!");
    return None;
  }
  return config;
}

}  // namespace Brimvale
