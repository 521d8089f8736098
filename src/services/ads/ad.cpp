/*
 * Adapts an interstitial unit to the rewarded interface by forwarding each call to it and
 * translating only the result of a show.
 */
#include "services/ads/ad.h"

namespace Brimvale {
namespace {

class InterstitialAsRewarded final : public IRewardedAd {
 public:
  explicit InterstitialAsRewarded(std::shared_ptr<IInterstitialAd> ad) : _interstitialAd(std::move(ad)) {}

  Task<RewardedAd::IResult> TryShow() override {
    const InterstitialAd::IResult result = co_await _interstitialAd->TryShow();
    // Both kinds of ad use AdError, so a failure passes through unchanged.
    if (const auto* error = std::get_if<AdError>(&result)) co_return *error;
    // A default Shown has userRewarded set to true; the interstitial's own Shown carries no field
    // that could say otherwise.
    co_return RewardedAd::Shown{};
  }

  Task<bool> Load() override { return _interstitialAd->Load(); }
  bool IsAdLoaded() const override { return _interstitialAd->IsAdLoaded(); }
  std::string DebugStr() const override { return "[InterstitialAsRewarded:" + _interstitialAd->DebugStr() + "]"; }
  const std::string& adUnitId() const override { return _interstitialAd->adUnitId(); }
  AdSettings settings() const override { return _interstitialAd->settings(); }

 private:
  // Shared, so the unit lives at least as long as the wrapper that forwards to it.
  std::shared_ptr<IInterstitialAd> _interstitialAd;
};

}  // namespace

std::shared_ptr<IRewardedAd> AsRewardedAd(std::shared_ptr<IInterstitialAd> interstitialAd) {
  return std::make_shared<InterstitialAsRewarded>(std::move(interstitialAd));
}

}  // namespace Brimvale
