/*
 * Plugs the game's own full-screen promo into the ad system as a network. The units hold no promo
 * themselves: each call looks up the one CrossPromoteBundleVideo, which picks, shows and ends the
 * ad, and a missing one counts as no ad.
 */
#include "services/promo/cross_promo_manager.h"

#include "engine/async/waits.h"
#include "services/contracts/interstitials.h"
#include "services/promo/cross_promote_bundle_video.h"

namespace Brimvale {

std::shared_ptr<IRewardedAd> CrossPromoManager::CreateRewardedAdUnit(std::string adUnitId) {
  // A rewarded ad here is the same interstitial behind an adapter.
  return AsRewardedAd(CreateInterstitialAdUnit(std::move(adUnitId)));
}

std::shared_ptr<IInterstitialAd> CrossPromoManager::CreateInterstitialAdUnit(std::string adUnitId) {
  return std::make_shared<CrossPromoInterstitial>(std::move(adUnitId), _reporter);
}

Task<bool> CrossPromoInterstitial::Load() {
  const Handle<CrossPromoteBundleVideo> promo = CrossPromoteBundleVideo::Instance();
  co_return promo && promo->LoadAd();
}

bool CrossPromoInterstitial::IsAdLoaded() const {
  const Handle<CrossPromoteBundleVideo> promo = CrossPromoteBundleVideo::Instance();
  // Needs an earlier pick, and both of its pictures present.
  return promo && promo->IsAllLoaded();
}

Task<InterstitialAd::IResult> CrossPromoInterstitial::TryShow() {
  Log::Info("CrossPromoInterstitial: Watching ad.");
  const Handle<CrossPromoteBundleVideo> promo = CrossPromoteBundleVideo::Instance();
  // Picks afresh, so what shows may differ from what `Load` picked. This fails when the promo
  // component is missing or the list is empty.
  if (!promo || !promo->LoadAd()) {
    _reporter.Report(AdEvent::ShowFailed, NETWORK_TYPE, _adUnitId);
    co_return InterstitialAd::Error{"Unexpected error when trying to show."};
  }
  _reporter.Report(AdEvent::Show, NETWORK_TYPE, _adUnitId);
  onCrossPromoOpened().Raise();

  // Shared, because the promo keeps the actions and may still hold them after this coroutine has
  // gone.
  const auto finished = std::make_shared<bool>(false);
  const auto finish = [finished] { *finished = true; };
  // Set before the promo starts, so that no end of it can go unnoticed.
  promo->SetFinishAction(finish, finish);
  promo->InitAd();
  // A promo that is gone with the app has ended too.
  while (!*finished && promo) co_await Yield();
  _reporter.Report(AdEvent::WatchSuccess, NETWORK_TYPE, _adUnitId);
  co_return InterstitialAd::Shown{};
}

void AddCrossPromoNetwork(AdVendors& vendors) {
  vendors.networks[AdNetworkType::CrossPromo] = [](const AdsConfig&, const AdEventsReporter& reporter) {
    return std::make_shared<CrossPromoManager>(reporter);
  };
}

}  // namespace Brimvale
