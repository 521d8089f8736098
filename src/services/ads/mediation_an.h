#pragma once

#include <memory>

#include "services/ads/vendors.h"

namespace Brimvale {

/// The ad network over a mediation vendor, which it sets up for children and against tracking.
class MediationAN final : public IAdNetwork {
 public:
  MediationAN(std::shared_ptr<IMediationSdk> sdk, const AdsConfig& config, AdEventsReporter adEventsReporter);

  AdNetworkType GetAdNetworkType() const override { return AdNetworkType::Mediation; }
  bool IsInitialized() const override { return *_isInitialized; }
  std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(std::string adUnitId) override;
  std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(std::string adUnitId) override;

 private:
  std::shared_ptr<IMediationSdk> _sdk;
  AdEventsReporter _adEventsReporter;
  std::shared_ptr<bool> _isInitialized = std::make_shared<bool>();  ///< Shared with the vendor's callback.
};

}  // namespace Brimvale
