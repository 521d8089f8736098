/*
 * Starts the ad layer, replaces its manager as configurations arrive and shows ads through the
 * current one. Initialize spawns StartUp, whose Installer disposes the previous manager, lets the
 * next one take over from it and publishes that one in AdLayer, where Instance() finds it. A
 * running AdsManager updates both waterfalls about once a second, and pause and focus events
 * switch this on and off through _shouldUpdateManager.
 */
#include "services/ads/ads_manager.h"

#include "core/app_local.h"
#include "engine/async/waits.h"
#include "engine/scene/runtime.h"
#include "engine/system/platform.h"
#include "reactive/rx_ref.h"
#include "services/ads/ads_quality_checks.h"
#include "services/ads/waterfall_builder.h"
#include "services/contracts/application_forwarders.h"
#include "services/contracts/remote_config.h"

namespace Brimvale {
namespace {

constexpr float kUpdateSeconds = 1;
constexpr float kRemotePollSeconds = 1;

/// Passes on how a shown ad ended, and logs it.
template <class Kind>
Task<ShownAd<Kind>> LogShown(Task<ShownAd<Kind>> showing) {
  const ShownAd<Kind> shown = co_await showing;
  LogAdsManager(FormatText("{0} ad [{1}] was shown, with result {2}", Kind::kType, shown.adUnit, shown.result),
                LogT::Info);
  co_return shown;
}

/// The manager until the ad layer has started.
class AdsManagerNotInitialized final : public IAdsManager {
 public:
  Task<RewardedAdShowResult> ShowRewarded() override {
    Log::Error("Trying to show rewarded ad, but AdsManager is not initialized.");
    return IAdsManager::ShowRewarded();
  }

  Task<InterstitialAdShowResult> ShowInterstitial() override {
    Log::Error("Trying to show interstitial ad, but AdsManager is not initialized.");
    return IAdsManager::ShowInterstitial();
  }
};

/// The manager while ads are off.
class AdsManagerNonOperational final : public IAdsManager {};

/// The running app's ad layer.
struct AdLayer {
  // Starts with a real object, so that users of Instance() get a manager and not null before the
  // first install.
  RxRef<std::shared_ptr<IAdsManager>> instance{std::make_shared<AdsManagerNotInitialized>()};
  RxRef<bool> isInitializedAndEnabled{false};
  // Counts the AdsManager objects built so far, to tell them apart in the log.
  int debugInstanceIndex = 0;
};

bool IsRemoteFetched() { return RemoteConfig::instance().remoteFetched().CurrentValue().GetOrDefault().isSome(); }

/// Makes the manager of a configuration the current one.
struct Installer {
  std::shared_ptr<IInterstitialAdsProvider> adsProvider;
  std::shared_ptr<IAttributionReporter> attributionReporter;

  void Install(const AdsConfig& config) const {
    AdLayer& layer = AppLocal<AdLayer>();
    // Null when the current manager is one of the two without ads, and then there is nothing to
    // dispose or take over. Otherwise this pointer keeps the old manager alive while the new one's
    // constructor reads from it.
    const auto previous = std::dynamic_pointer_cast<AdsManager>(layer.instance.value());
    // Comes before the new manager is built, so that two update loops do not drive the same
    // networks.
    if (previous) previous->Dispose();
    // Asked at each install, so the remote value can turn off ads that started from the local
    // configuration.
    if (AdsManager::CanWatchAds()) {
      layer.instance.Set(std::make_shared<AdsManager>(config, previous.get(), adsProvider, attributionReporter));
    } else {
      layer.instance.Set(std::make_shared<AdsManagerNonOperational>());
    }
    // Set after the instance, so that whoever reacts to the flag already finds the new manager.
    layer.isInitializedAndEnabled.Set(layer.instance.value()->IsInitializedAndEnabled());
  }

  void InstallLocal() const {
    LogAdsManager("Initializing ads manager with local config.", LogT::Info);
    Install(AdsConfig::Parse(RemoteConfig::instance().string_().GetLocal(AdsManager::ADS_PRIORITY))
                .GetOrThrow("Local ads config could not be parsed. Should not happen."));
  }
};

// If the remote values are already there, only they are installed, with the local configuration as
// the fallback when they do not parse. If not, the local configuration is installed first, and a
// remote one that parses later replaces it. One that does not parse leaves the local manager
// running.
Task<> StartUp(Installer installer) {
  // Remembered now, because IsRemoteFetched gives a different answer after the wait.
  const bool startsLocal = !IsRemoteFetched();
  if (startsLocal) installer.InstallLocal();
  while (!IsRemoteFetched()) co_await Delay(kRemotePollSeconds, TimeKind::Unscaled);

  if (const auto config =
          AdsConfig::Parse(RemoteConfig::instance().string_().GetUnreliable(AdsManager::ADS_PRIORITY))) {
    if (startsLocal) Analytics::instance().LogEvent("ADS_Remote_Fetched_After_Timeout");
    installer.Install(*config);
  } else {
    LogAdsManager("Remote ads config could not be parsed.", LogT::Error);
    if (!startsLocal) installer.InstallLocal();
  }
}

}  // namespace

// The answer of the managers without ads: callers get a provider object and need no null check.
std::shared_ptr<IInterstitialAdsProvider> IAdsManager::interstitialAdsProvider() const {
  return std::make_shared<InterstitialAdsProviderNoOp>();
}

void AdsManager::Initialize(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                            std::shared_ptr<IAttributionReporter> attributionReporter) {
  Spawn(AppLifetime(), AddValidationButtons());
  Spawn(AppLifetime(), StartUp({std::move(adsProvider), std::move(attributionReporter)}));
}

IRxVal<std::shared_ptr<IAdsManager>> AdsManager::Instance() { return AppLocal<AdLayer>().instance; }

IRxVal<bool> AdsManager::isInitializedAndEnabledRx() { return AppLocal<AdLayer>().isInitializedAndEnabled; }

bool AdsManager::CanWatchAds() {
  if (IsRemoteFetched()) return RemoteConfig::instance().bool_().GetUnreliable(CAN_WATCH_ADS);
  return Platform::Current().language() != "pt";
}

// The waterfalls are built from _adNetworks, so that member must stay declared before them:
// members are initialized in the order of their declaration. A null `previous` means starting with
// no networks and no units to take over.
AdsManager::AdsManager(const AdsConfig& config, const AdsManager* previous,
                       std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                       std::shared_ptr<IAttributionReporter> attributionReporter)
    : _adNetworks(InitializeAdNetworks(previous ? previous->_adNetworks : Networks(), config,
                                       AdEventsReporter(std::move(attributionReporter)))),
      _rewardedAdWaterfall(
          InitializeRewardedAds(_adNetworks, config, previous ? &previous->_rewardedAdWaterfall : nullptr)),
      _interstitialAdWaterfall(
          InitializeInterstitialAds(_adNetworks, config, previous ? &previous->_interstitialAdWaterfall : nullptr)),
      _interstitialAdsProvider(std::move(adsProvider)) {
  const int index = ++AppLocal<AdLayer>().debugInstanceIndex;
  LogAdsManager(FormatText("Initializing ads manager instance, debugInstanceIndex={0}.", index), LogT::Debug);
  _debugTester = StartDebugTester(_rewardedAdWaterfall, _interstitialAdWaterfall);
  // The loop does not own the manager, as shared_from_this cannot be used inside a constructor. It
  // runs until Dispose cancels it.
  _updates.Start(AppLifetime(), RunUpdates());
  WatchPauseAndFocus();
}

// The forwarders need entities to live on, and these are created in the persistent scene. Entities
// and subscriptions are both kept, because Dispose has to undo them.
void AdsManager::WatchPauseAndFocus() {
  const auto addHandler = [this](const char* name) -> Entity& {
    return *_forwarders.emplace_back(Entity::Create(name, Runtime::Current().persistentScene()));
  };
  auto& pauses = addHandler("AdsManager pause handler").AddComponent<OnApplicationPauseForwarder>();
  auto& focus = addHandler("AdsManager focus handler").AddComponent<OnApplicationFocusForwarder>();
  _subscriptions.push_back(pauses.onApplicationPauseChanged().Subscribe([this](bool isPaused) {
    // Pause and focus write the same flag, so the latest event decides: a pause sets it to false,
    // and gaining focus after that sets it to true again.
    _shouldUpdateManager = !isPaused;
    LogAdsManager(FormatText("game pause state =[{0}].", isPaused), LogT::Info);
  }));
  _subscriptions.push_back(focus.onApplicationFocusChanged().Subscribe([this](bool hasFocus) {
    _shouldUpdateManager = hasFocus;
    LogAdsManager(FormatText("game focus state =[{0}].", hasFocus), LogT::Info);
  }));
}

void AdsManager::Dispose() {
  _debugTester.Dispose();
  _updates.Cancel();
  // The exchange empties the member before the loop, so a second Dispose finds nothing left to
  // release. Subscriptions go first, while the forwarders they listen to still exist.
  for (const Disposable& subscription : std::exchange(_subscriptions, {})) subscription.Dispose();
  for (const Handle<Entity>& forwarder : std::exchange(_forwarders, {})) forwarder->Destroy();
}

Task<> AdsManager::RunUpdates() {
  for (;;) {
    // The wait comes first, so the first update runs a second after the start. It is real time, so
    // a changed game time scale does not alter the pace.
    co_await Delay(kUpdateSeconds, TimeKind::Real);
    if (_shouldUpdateManager) UpdateManagerStates();
  }
}

void AdsManager::UpdateManagerStates() {
  _rewardedAdWaterfall.UpdateState();
  _interstitialAdWaterfall.UpdateState();
}

std::vector<AdNetworkType> AdsManager::GetAllAvailableAdsFor(AdType adType) const {
  switch (adType) {
    case AdType::Interstitial: return _interstitialAdWaterfall.GetAllAvailableAds();
    case AdType::Rewarded: return _rewardedAdWaterfall.GetAllAvailableAds();
  }
  // Both cases return, so only a number that matches neither member gets here.
  throw ExhaustiveMatchError(adType);
}

void AdsManager::GameplayStart() {
  for (const auto& [type, network] : _adNetworks) network->GameplayStart();
}

void AdsManager::GamePlayStop() {
  for (const auto& [type, network] : _adNetworks) network->GamePlayStop();
}

template <class Kind>
Task<ShownAd<Kind>> AdsManager::ShowFrom(const Waterfall<Kind>& waterfall) {
  // The flag only adds a log entry here; the show goes ahead either way.
  if (!_shouldUpdateManager) {
    LogAdsManager(FormatText("Trying to show {0} ad but shouldUpdateManager is false.", Kind::kWord), LogT::Error);
  }
  // Holding the manager keeps the waterfall, one of its members, alive until the show ends, even
  // if Install replaces the manager meanwhile.
  return LogShown(Holding(shared_from_this(), waterfall.ShowAdForResult()));
}

Task<ShownAd<InterstitialAd>> AdsManager::ShowInterstitialForResult() { return ShowFrom(_interstitialAdWaterfall); }

Task<ShownAd<RewardedAd>> AdsManager::ShowRewardedForResult() {
  // This is the number of the newest manager, so a show on a replaced one logs its successor's
  // number.
  const int index = AppLocal<AdLayer>().debugInstanceIndex;
  LogAdsManager(FormatText("Trying to show rewarded ad. debugInstanceIndex={0}", index), LogT::Info);
  return ShowFrom(_rewardedAdWaterfall);
}

// No result at all means NoAd, a result that holds an AdError means Error, and the rest counts as
// Shown.
Task<InterstitialAdShowResult> AdsManager::ShowInterstitial() {
  using enum InterstitialAdShowResult;
  const auto result = (co_await ShowInterstitialForResult()).result;
  if (!result) co_return NoAd;
  co_return std::holds_alternative<AdError>(*result) ? Error : Shown;
}

Task<RewardedAdShowResult> AdsManager::ShowRewarded() {
  using enum RewardedAdShowResult;
  const auto result = (co_await ShowRewardedForResult()).result;
  if (!result) co_return NoAd;
  const auto* shown = std::get_if<RewardedAd::Shown>(&*result);
  if (!shown) co_return Error;
  // An ad that was shown but whose userRewarded is false gives ShownCancelled, so callers should
  // grant the reward on ShownWatched alone.
  co_return shown->userRewarded ? ShownWatched : ShownCancelled;
}

}  // namespace Brimvale
