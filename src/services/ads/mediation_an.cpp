/*
 * Drives a mediation vendor as an ad network. The constructor of MediationAN hooks up impression
 * reports, sets metadata and consent, starts the vendor and forwards app pauses. Its factories
 * make units that share that one vendor and report through the same kind of reporter. A unit turns
 * the vendor's events into an awaitable result: it listens, calls Load or Show, and yields until a
 * listener has filled a local. Loads, readiness and shows are addressed by format, so a unit's id
 * goes into the reports and not to the vendor.
 */
#include "services/ads/mediation_an.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/scene/runtime.h"
#include "services/contracts/application_forwarders.h"
#include "services/contracts/dev_console.h"

namespace Brimvale {
namespace {

/// A reward that is reported this long after the ad has closed still counts.
constexpr float kLateRewardSeconds = 1;

// Sent pair by pair through SetMetadata, which takes text, so the flags are the word true and not
// a bool.
constexpr std::pair<const char*, const char*> kChildDirectedMetadata[] = {
    {"is_deviceid_optout", "true"},
    {"do_not_sell", "true"},
    {"is_child_directed", "true"},
    {"AdMob_TFCD", "true"},
    {"AdMob_TFUA", "true"},
    {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_G"},
    {"Google_Family_Self_Certified_SDKS", "true"},
    {"DT_IsChild", "true"},
    {"DT_COPPA", "true"},
    {"Mintegral_COPPA", "true"},
    {"EngineAds_coppa", "true"},
    {"Vungle_coppa", "true"}};

void LogMediation(const std::string& message, LogT level) { Log::Write("MediationAN: [" + message + "]", level); }

/// Listens to one of the vendor's events until the end of the scope.
class Listening {
 public:
  template <class T, class Listener>
  Listening(const Subject<T>& event, Listener listener) : _subscription(event.Subscribe(std::move(listener))) {}
  // Two copies would both dispose the same subscription. Deleting the copy also leaves the class
  // without a move.
  Listening(const Listening&) = delete;
  // The listeners below capture locals by reference, so those locals must be declared before the
  // Listening: it is then destroyed first, and no event can reach a dead local.
  ~Listening() { _subscription.Dispose(); }

 private:
  Disposable _subscription;
};

/// What the units of both formats share.
template <class Kind>
class MediatedAd : public IAdOf<Kind> {
 public:
  MediatedAd(std::shared_ptr<IMediationSdk> sdk, std::string adUnitId, AdEventsReporter reporter)
      : _sdk(std::move(sdk)), _adUnitId(std::move(adUnitId)), _reporter(std::move(reporter)) {}

  // Listens first and asks second, so an answer given inside the vendor's Load call is caught too.
  // The task ends only when one of the two listeners has set result.
  Task<bool> Load() override {
    Option<bool> result;
    const Listening ready(events().ready, [&](const MediationAdInfo& info) {
      Reporting(AdEvent::CanShow)(info);
      result = true;
    });
    const Listening failed(events().loadFailed, [&](const MediationError& error) {
      // A failed rewarded load gets no log line here, but it is reported and answered like the
      // other.
      if (Kind::kType == AdType::Interstitial) {
        LogMediation(
            FormatText("OnAdLoadFailedEvent:[errorCode={0}, errorDescription={1}]", error.code, error.description),
            LogT::Warning);
      }
      // The empty info has no field set, so ToParams gives no parameters and the report carries
      // just the event, the network and the unit id.
      Reporting(AdEvent::RequestFail)({});
      result = false;
    });
    _sdk->Load(Kind::kType);
    while (result.isNone()) co_await Yield();
    co_return *result;
  }

  bool IsAdLoaded() const override { return _sdk->IsReady(Kind::kType); }
  std::string DebugStr() const override { return ToText(Kind::kType); }
  const std::string& adUnitId() const override { return _adUnitId; }
  AdSettings settings() const override { return {.canLoadOutOfPlace = true}; }

 protected:
  const IMediationSdk::Events& events() const { return _sdk->events(Kind::kType); }
  AdError NotLoaded() const { return {DebugStr() + " is not loaded."}; }

  /// A listener that reports the event for this unit, and may outlive it.
  std::function<void(const MediationAdInfo&)> Reporting(AdEvent event) const {
    // Captures copies and not this, because MediatedInterstitial leaves its listeners subscribed
    // and the vendor may still call them when the unit is gone.
    return [reporter = _reporter, adUnitId = _adUnitId, event](const MediationAdInfo& info) {
      reporter.Report(event, AdNetworkType::Mediation, adUnitId, info.ToParams());
    };
  }

  std::shared_ptr<IMediationSdk> _sdk;

 private:
  std::string _adUnitId;
  AdEventsReporter _reporter;
};

/// Answers as soon as its show has begun.
class MediatedInterstitial final : public MediatedAd<InterstitialAd> {
 public:
  // Subscribes here and not in TryShow, because TryShow returns without waiting for the ad to
  // close, and a listener scoped to it would miss the closing.
  MediatedInterstitial(std::shared_ptr<IMediationSdk> sdk, std::string adUnitId, AdEventsReporter reporter)
      : MediatedAd(std::move(sdk), std::move(adUnitId), std::move(reporter)) {
    events().opened.Subscribe(Reporting(AdEvent::Show));
    // An interstitial has no reward to wait for, so its closing counts as a success.
    events().closed.Subscribe(Reporting(AdEvent::WatchSuccess));
  }

  Task<InterstitialAd::IResult> TryShow() override {
    if (!IsAdLoaded()) co_return NotLoaded();
    _sdk->Show(AdType::Interstitial);
    // Says only that the show was requested. How it goes on reaches the reporter through the
    // constructor's listeners.
    co_return InterstitialAd::Shown();
  }
};

/// Answers when its show is over.
class MediatedRewarded final : public MediatedAd<RewardedAd> {
 public:
  using MediatedAd::MediatedAd;

  // A reward may come before or after the close, so both are recorded and judged after a pause.
  // Say the ad closes at 10.0 s without a reward so far: a reward at 10.4 s falls within the delay
  // and counts, while one at 11.5 s comes when the show has already been reported as canceled.
  Task<RewardedAd::IResult> TryShow() override {
    if (!IsAdLoaded()) co_return NotLoaded();
    Option<MediationAdInfo> reward;
    Option<MediationAdInfo> close;
    const Listening opened(events().opened, Reporting(AdEvent::Show));
    const Listening rewarded(events().rewarded, [&](const MediationAdInfo& info) { reward = info; });
    // Keeps the first close if the vendor sends more than one.
    const Listening closed(events().closed, [&](const MediationAdInfo& info) { close = close.GetOrElse(info); });
    // Has to follow the listeners, which would otherwise miss events raised during the call.
    _sdk->Show(AdType::Rewarded);
    while (!reward && !close) co_await Yield();
    // The listeners are still in force during this wait, which is what lets a late reward be
    // recorded.
    co_await Delay(kLateRewardSeconds);

    // The loop ended because one of the two was set, so the dereference has a value. The reward's
    // info is preferred, and the close's is used when there was no reward.
    Reporting(reward ? AdEvent::WatchSuccess : AdEvent::WatchCanceled)(*(reward | close));
    co_return RewardedAd::Shown{.userRewarded = reward.isSome()};
  }
};

// Subscribes once for both formats, as the impression event is not split by format. The platform
// name is read now and kept by the listener, which therefore needs no reference to sdk.
void ReportImpressions(IMediationSdk& sdk, AdEventsReporter reporter) {
  sdk.impression.Subscribe(
      [reporter = std::move(reporter), platform = sdk.platformName()](const MediationAdInfo& data) {
        Log::Debug(FormatText("MediationAN: ImpressionDataReadyEvent {0}.", data));
        // A field that the vendor left out becomes its type's default, so a missing revenue is
        // reported as 0.
        reporter.ReportAdImpression({.adPlatform = platform,
                                     .adSource = data.adNetwork.GetOrDefault(),
                                     .adFormat = data.adUnit.GetOrDefault(),
                                     .adUnitName = data.instanceName.GetOrDefault(),
                                     .currency = "USD",
                                     .value = data.revenue.GetOrDefault()});
      });
}

// The handler lives in the persistent scene because a Single scene load unloads the others, and
// pauses have to reach the vendor after that too. The listener's shared pointer keeps the vendor
// alive for as long as the listener exists.
void ForwardPauses(std::shared_ptr<IMediationSdk> sdk) {
  Entity& handler = Entity::Create("MediationAN pause handler", Runtime::Current().persistentScene());
  handler.AddComponent<OnApplicationPauseForwarder>().onApplicationPauseChanged().Subscribe(
      [sdk = std::move(sdk)](bool isPaused) {
        LogMediation(FormatText("OnApplicationPause: {0}", isPaused), LogT::Info);
        sdk->SetPaused(isPaused);
      });
}

}  // namespace

MediationAN::MediationAN(std::shared_ptr<IMediationSdk> sdk, const AdsConfig& config, AdEventsReporter adEventsReporter)
    : _sdk(std::move(sdk)), _adEventsReporter(std::move(adEventsReporter)) {
  Log::Info("MediationAN: Initializing Mediation");
  // Subscribed before Initialize, so no impression can come ahead of its listener.
  ReportImpressions(*_sdk, _adEventsReporter);
  _sdk->InitializeAdQuality(config.mediation.appKey);
  _sdk->ValidateIntegration();
  _sdk->LoadRewardedManually();
  // Metadata and consent are set before Initialize so that the vendor has them from its start.
  // Keep new settings above that call.
  for (const auto& [key, value] : kChildDirectedMetadata) _sdk->SetMetadata(key, value);
  _sdk->SetConsent(false);
  _sdk->SetMetadata("is_test_suite", "enable");
  // The button holds its own shared pointer, so it does not depend on this network staying alive.
  DevConsole::Instance().CreateButton("Mediation test suite", DevConsole::QUALITY_CONTROL,
                                      [sdk = _sdk] { sdk->LaunchTestSuite(); });
  _sdk->Initialize(config.mediation.appKey, {AdType::Rewarded, AdType::Interstitial});
  // Captures the shared flag and not this, so the callback stays valid if the network is destroyed
  // first. IsInitialized reads the same bool, which starts as false.
  _sdk->initialized.Subscribe([isInitialized = _isInitialized] {
    LogMediation("SdkInitializationCompletedEvent", LogT::Info);
    *isInitialized = true;
  });
  ForwardPauses(_sdk);
}

// Does not wait for the vendor's initialisation. A unit made early answers NotLoaded to a show
// until the vendor says that the format is ready.
std::shared_ptr<IRewardedAd> MediationAN::CreateRewardedAdUnit(std::string adUnitId) {
  return std::make_shared<MediatedRewarded>(_sdk, std::move(adUnitId), _adEventsReporter);
}

std::shared_ptr<IInterstitialAd> MediationAN::CreateInterstitialAdUnit(std::string adUnitId) {
  return std::make_shared<MediatedInterstitial>(_sdk, std::move(adUnitId), _adEventsReporter);
}

}  // namespace Brimvale
