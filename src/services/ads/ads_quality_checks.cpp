/*
 * Puts buttons for testing ads on the developer console and reports most outcomes there as
 * messages. AddValidationButtons adds two general checks, while StartDebugTester waits for the
 * console to open and then gives each created unit its own four buttons. Loads and shows pressed
 * here go straight to the unit and bypass AdInstance, whose state catches up only at a later
 * UpdateState.
 */
#include "services/ads/ads_quality_checks.h"

#include "engine/async/waits.h"
#include "engine/scene/runtime.h"
#include "services/ads/ads_manager.h"
#include "services/ads/vendors.h"
#include "services/contracts/dev_console.h"
#include "services/contracts/remote_config.h"
#include "services/telemetry/mask_secrets.h"

namespace Brimvale {
namespace {

constexpr const char* kBlockedAdvertisingId = "00000000-0000-0000-0000-000000000000";

void ShowFailure(std::string text) { DevConsole::Instance().ShowMessage("Fail", std::move(text), MessageStyle::Error); }

void ShowSuccess(std::string text) {
  DevConsole::Instance().ShowMessage("Success!", std::move(text), MessageStyle::Success);
}

void CheckAdvertisingId() {
  try {
    const AdvertisingIdInfo info = AdVendors::Current().advertisingId();
    // Tested first, so that a device with limited tracking gets its own advice and its id is not
    // judged at all.
    if (info.isLimitAdTrackingEnabled) return ShowFailure("Disable limit tracking in Android settings!");
    // Only an exact match with kBlockedAdvertisingId passes.
    if (info.id != kBlockedAdvertisingId) return ShowFailure("AD ID is not blocked, contact developers to fix it!");
    ShowSuccess("AD ID is blocked correctly.");
  } catch (const std::exception& failure) {
    // Shown as well as logged, so that the tester sees an answer to the click even when the id
    // cannot be read.
    ShowFailure(FormatText("Exception: {0}", failure));
    Log::Exception(failure);
  }
}

Task<> CheckRemoteAdsConfig() {
  // Answers at once while the fetch is still open, instead of leaving the tester without a
  // message.
  if (!RemoteConfig::instance().remoteFetched().isCompleted()) {
    co_return ShowFailure("Remote config not yet fetched. Check internet connection.");
  }
  const std::string text = co_await RemoteConfig::instance().string_().GetRemote(AdsManager::ADS_PRIORITY);
  // Parse also returns None for an empty pullRewardedAds, so well-formed JSON can fail this check.
  // The reason is in the log.
  if (AdsConfig::Parse(text)) co_return ShowSuccess("Remote ads config could be parsed.");
  ShowFailure("Remote config could not be parsed. Fix remote configuration! Config: " + MaskAppKey(text));
}

template <class Kind>
Task<> ShowUnit(std::shared_ptr<IAdOf<Kind>> unit) {
  const typename Kind::IResult result = co_await unit->TryShow();
  Log::WriteUnreported(FormatText("{0} ad [{1}] was shown with a result {2}.", Kind::kType, unit->adUnitId(), result),
                       LogT::Warning);
}

template <class Kind>
void AddUnitButtons(const std::shared_ptr<AdInstance<Kind>>& ad) {
  const std::shared_ptr<IAdOf<Kind>> unit = ad->debugAdUnit();
  // An instance whose network was not yet initialized has no unit to act on.
  if (!unit) return;
  DevConsole& console = DevConsole::Instance();
  const std::string category = FormatText("[{0} {1}:{2}]", ad->adNetwork(), Kind::kType, ad->adUnitName());
  // The buttons share ownership of the unit, so they still work after the manager that made it has
  // been replaced. This load has neither the timeout nor the penalty of AdInstance.
  console.CreateButton("Load", category, [unit] { Spawn(AppLifetime(), Holding(unit, unit->Load())); });
  console.CreateButton("Show", category, [unit] { Spawn(AppLifetime(), ShowUnit(unit)); });
  console.CreateButton("Is ready?", category, [unit, &console] {
    const bool isReady = unit->IsAdLoaded();
    console.ShowMessage("READY?", unit->adUnitId() + (isReady ? " is Ready" : " is Not ready"),
                        isReady ? MessageStyle::Success : MessageStyle::Error);
  });
  // Captures the instance and not the unit, because the state belongs to the instance. It is read
  // at the click.
  console.CreateButton("Get current state.", category, [ad, &console] {
    console.ShowMessage("State", FormatText("{0} state is {1}.", ad->adUnitName(), ad->state()), MessageStyle::Default);
  });
}

}  // namespace

Task<> AddValidationButtons() {
  // Initialize spawns this, and the yield puts off the first use of the console to a later point
  // in the frame loop.
  co_await Yield(Phase::TimeUpdate);
  DevConsole& console = DevConsole::Instance();
  console.CreateButton("AD_ID implementation", DevConsole::QUALITY_CONTROL, CheckAdvertisingId);
  console.CreateButton("Validate ads RemoteConfig", DevConsole::QUALITY_CONTROL,
                       [] { Spawn(AppLifetime(), CheckRemoteAdsConfig()); });
}

Disposable StartDebugTester(const Waterfall<RewardedAd>& rewarded, const Waterfall<InterstitialAd>& interstitial) {
  // Captured by value, so that the callback does not refer to members of a manager that may be
  // gone when the console opens.
  return DevConsole::Instance().onFirstOpen().Subscribe([rewarded, interstitial] {
    for (const auto& ad : rewarded.debugAllAds()) AddUnitButtons(ad);
    for (const auto& ad : interstitial.debugAllAds()) AddUnitButtons(ad);
  });
}

}  // namespace Brimvale
