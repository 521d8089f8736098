/*
 * Decides whether an interstitial may show now and, if so, hands back a callback that shows it.
 * TryGetInterstitial asks FindCap for a reason to refuse, then asks the current manager for a
 * ready ad. A completed show updates Shows, which the next FindCap reads.
 */
#include "services/ads/interstitial_ads_provider.h"

#include "engine/scene/game_time.h"
#include "services/ads/ads_manager.h"
#include "services/contracts/remote_config.h"

namespace Brimvale {
namespace {

constexpr double kSecondsPerMinute = 60;

std::int64_t Setting(RemoteConfigKey key) { return RemoteConfig::instance().long_().GetUnreliable(key); }

}  // namespace

IInterstitialResult InterstitialAdsProvider::TryGetInterstitial() {
  if (const auto reason = FindCap()) return InterstitialShouldNotBeShown{*reason};
  if (!AdsManager::Instance().value()->IsInterstitialAvailable()) return HasNoInterstitial();
  return CanShow{[shows = _shows] { return Show(shows); }};
}

Option<InterstitialShouldNotBeShown::Reason> InterstitialAdsProvider::FindCap() {
  using enum InterstitialShouldNotBeShown::Reason;
  // With a setting of 3, two level changes are refused and the third passes.
  if (Setting(LEVELS_CHANGED_BEFORE_SHOW) > _levelsChangedCurrentSession) return NotEnoughLevelsChanged;

  const double now = Time::now().real;
  const Option<double> lastShow = _shows->lastAdShownTime;
  if (lastShow && now < *lastShow + static_cast<double>(Setting(SECONDS_BETWEEN_ADS))) return AdShownInPastSeconds;

  const double period = static_cast<double>(Setting(CAP_PER_PERIOD_DURATION_MINUTES)) * kSecondsPerMinute;
  // The period restarts only when a check finds it over: with a start of 0 and 10 minutes, a check
  // at 750 seconds starts the next one at 750, not 600. The count must be cleared before it is
  // compared below.
  if (now > _capDurationStartTime + period) {
    _capDurationStartTime = now;
    _shows->capAdShows = 0;
  }
  if (_shows->capAdShows >= Setting(CAP_PER_PERIOD_COUNT)) return TooManyAdsShownInPeriod;
  return None;
}

Task<bool> InterstitialAdsProvider::Show(std::shared_ptr<Shows> shows) {
  // Only NoAd leaves the caps untouched, so a show that ended in Error counts too.
  if (co_await AdsManager::Instance().value()->ShowInterstitial() == InterstitialAdShowResult::NoAd) co_return false;
  shows->lastAdShownTime = Time::now().real;
  ++shows->capAdShows;
  co_return true;
}

}  // namespace Brimvale
