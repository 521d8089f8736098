#pragma once

#include <string>
#include <vector>

#include "core/option.h"
#include "services/ads/ad.h"

namespace Engine {
class Fields;
}

namespace Brimvale {

/// The ads configuration: the JSON text of the remote-configuration key "AdsPriority".
struct AdsConfig {
  /// What the mediation vendor needs.
  struct Mediation {
    Option<std::string> appKey;

    void Describe(Fields& fields);
  };

  /// The limits on loading and showing. Times are in seconds.
  struct WaterfallSettings {
    int maxConcurrentLoadRequests = 1;
    int loadRequestTimeout = 60;
    int penaltyDuration = 10;
    int delayBetweenLoads = 8;
    int maxFallbackDurationAfterFailedShow = 3;

    void Describe(Fields& fields);
  };

  /// One place in a waterfall. Its enumerations may hold numbers that this version does not know.
  struct AdUnit {
    AdNetworkType adNetwork{};
    AdType adType{};
    std::string adUnitId;

    void Describe(Fields& fields);
  };

  /// Logs what is wrong with a text that does not parse.
  static Option<AdsConfig> Parse(const std::string& jsonText);

  void Describe(Fields& fields);

  Mediation mediation;
  WaterfallSettings waterfallSettings;
  std::vector<AdUnit> pullRewardedAds;  ///< Best first, as are the next.
  std::vector<AdUnit> pushAds;
};

}  // namespace Brimvale
