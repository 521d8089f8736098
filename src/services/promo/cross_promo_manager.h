#pragma once

#include "services/ads/ad_events_reporter.h"
#include "services/ads/vendors.h"

namespace Brimvale {

/// The game's own ad network. Its ads are the full-screen promo, which needs nothing to start.
class CrossPromoManager final : public IAdNetwork {
 public:
  explicit CrossPromoManager(AdEventsReporter reporter) : _reporter(std::move(reporter)) {}

  AdNetworkType GetAdNetworkType() const override { return AdNetworkType::CrossPromo; }
  bool IsInitialized() const override { return true; }
  std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(std::string adUnitId) override;
  std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(std::string adUnitId) override;

 private:
  AdEventsReporter _reporter;
};

/// One unit of the game's own network: each showing is a fresh pick of the full-screen promo.
class CrossPromoInterstitial final : public IInterstitialAd {
 public:
  static constexpr AdNetworkType NETWORK_TYPE = AdNetworkType::CrossPromo;

  CrossPromoInterstitial(std::string adUnitId, AdEventsReporter reporter)
      : _adUnitId(std::move(adUnitId)), _reporter(std::move(reporter)) {}

  /// Ends when the promo is left, by either of its buttons.
  Task<InterstitialAd::IResult> TryShow() override;
  Task<bool> Load() override;
  bool IsAdLoaded() const override;
  std::string DebugStr() const override { return "CrossPromoInterstitial"; }
  const std::string& adUnitId() const override { return _adUnitId; }
  AdSettings settings() const override { return {.canLoadOutOfPlace = true}; }

 private:
  std::string _adUnitId;
  AdEventsReporter _reporter;
};

/// Lets the ad manager build the game's own network when the ads configuration names it.
void AddCrossPromoNetwork(AdVendors& vendors);

}  // namespace Brimvale
