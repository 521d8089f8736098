#pragma once

#include <memory>
#include <vector>

#include "core/disposable.h"
#include "core/ordered_map.h"
#include "engine/scene/entity.h"
#include "reactive/rx_val.h"
#include "services/ads/waterfall.h"
#include "services/contracts/config_value.h"
#include "services/contracts/interstitials.h"
#include "services/telemetry/attribution.h"

namespace Brimvale {

enum class InterstitialAdShowResult { Shown, Error, NoAd };
enum class RewardedAdShowResult { ShownCancelled, ShownWatched, Error, NoAd };

/// The ad layer as the rest of the app sees it. By itself it has no ads: that is the manager while ads are off.
class IAdsManager {
 public:
  virtual ~IAdsManager() = default;

  virtual Task<RewardedAdShowResult> ShowRewarded() { co_return RewardedAdShowResult::NoAd; }
  virtual Task<InterstitialAdShowResult> ShowInterstitial() { co_return InterstitialAdShowResult::NoAd; }
  bool IsInterstitialAvailable() const { return !GetAllAvailableAdsFor(AdType::Interstitial).empty(); }
  bool IsRewardedAvailable() const { return !GetAllAvailableAdsFor(AdType::Rewarded).empty(); }
  virtual bool IsInitializedAndEnabled() const { return false; }
  /// The network of each ready unit, best first.
  virtual std::vector<AdNetworkType> GetAllAvailableAdsFor(AdType) const { return {}; }
  virtual std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider() const;
  virtual void GameplayStart() {}
  virtual void GamePlayStop() {}
};

/// Keeps the two waterfalls of one configuration loaded while the app is in front.
class AdsManager final : public IAdsManager, public std::enable_shared_from_this<AdsManager> {
 public:
  using Networks = OrderedMap<AdNetworkType, std::shared_ptr<IAdNetwork>>;

  static constexpr RemoteConfigKey ADS_PRIORITY{"AdsPriority"};
  static constexpr RemoteConfigKey CAN_WATCH_ADS{"CanWatchAds"};

  /// Starts the ad layer from the local configuration, inside the call, and again from the remote one when that comes.
  static void Initialize(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                         std::shared_ptr<IAttributionReporter> attributionReporter);
  static IRxVal<std::shared_ptr<IAdsManager>> Instance();
  /// For those that only need to know whether ads run.
  static IRxVal<bool> isInitializedAndEnabledRx();
  /// Until the remote values have come, ads are on unless the device speaks Portuguese.
  static bool CanWatchAds();

  /// Takes over the networks of `previous`, and those of its units that `config` still names.
  AdsManager(const AdsConfig& config, const AdsManager* previous, std::shared_ptr<IInterstitialAdsProvider> adsProvider,
             std::shared_ptr<IAttributionReporter> attributionReporter);

  Task<RewardedAdShowResult> ShowRewarded() override;
  Task<InterstitialAdShowResult> ShowInterstitial() override;
  Task<ShownAd<RewardedAd>> ShowRewardedForResult();
  Task<ShownAd<InterstitialAd>> ShowInterstitialForResult();
  bool IsInitializedAndEnabled() const override { return true; }
  std::vector<AdNetworkType> GetAllAvailableAdsFor(AdType adType) const override;
  std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider() const override {
    return _interstitialAdsProvider;
  }
  void GameplayStart() override;
  void GamePlayStop() override;

  void UpdateManagerStates();
  /// Stops the updates. Loads and shows under way go on.
  void Dispose();

 private:
  template <class Kind>
  Task<ShownAd<Kind>> ShowFrom(const Waterfall<Kind>& waterfall);
  Task<> RunUpdates();
  void WatchPauseAndFocus();

  Networks _adNetworks;
  Waterfall<RewardedAd> _rewardedAdWaterfall;
  Waterfall<InterstitialAd> _interstitialAdWaterfall;
  std::shared_ptr<IInterstitialAdsProvider> _interstitialAdsProvider;
  bool _shouldUpdateManager = true;
  Disposable _debugTester;
  TaskSlot _updates;
  std::vector<Disposable> _subscriptions;
  std::vector<Handle<Entity>> _forwarders;
};

}  // namespace Brimvale
