// From a configuration to networks and waterfalls. What cannot be served is logged and left out.
#pragma once

#include "services/ads/ad_events_reporter.h"
#include "services/ads/ads_manager.h"

namespace Brimvale {

void LogAdsManager(const std::string& message, LogT level);

/// Adds the networks that `config` names and `existing` lacks.
AdsManager::Networks InitializeAdNetworks(AdsManager::Networks existing, const AdsConfig& config,
                                          const AdEventsReporter& reporter);

// A unit that `previous` has is taken over as it is, loaded or not.
Waterfall<RewardedAd> InitializeRewardedAds(const AdsManager::Networks& networks, const AdsConfig& config,
                                            const Waterfall<RewardedAd>* previous);
Waterfall<InterstitialAd> InitializeInterstitialAds(const AdsManager::Networks& networks, const AdsConfig& config,
                                                    const Waterfall<InterstitialAd>* previous);

}  // namespace Brimvale
