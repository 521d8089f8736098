/*
 * Decides when the units of a waterfall load and which of them is shown. UpdateState makes one
 * pass and gives each unit leave to load or not; the unit answers whether it started.
 * ShowAdForResult walks the same list from its front, and ShouldContinue decides after each show
 * whether to stop or go on. Besides the units, passes share only _canLoadNextAdAt, which showing
 * neither reads nor changes.
 */
#include "services/ads/waterfall.h"

#include <algorithm>

#include "engine/scene/game_time.h"

namespace Brimvale {
namespace {

void LogWaterfall(const std::string& message, LogT level) { Log::Write("Waterfall: " + message, level); }

/// Logs the result, and says whether to try another unit.
template <class Kind>
bool ShouldContinue(const AdInstance<Kind>& ad, const typename Kind::IResult& result, bool canFallback) {
  if (!std::holds_alternative<AdError>(result)) {
    Log::Info(FormatText("Ad={0} shown.", ad.DebugName()));
    return false;
  }
  Log::Error(FormatText("Error when trying to show {0} ad. Ad={1}, error={2}.", Kind::kWord, ad.DebugName(), result));
  if (!canFallback) Log::Error("Could not fall back after error, because the wait time was too long.");
  return canFallback;
}

}  // namespace

template <class Kind>
std::vector<AdNetworkType> Waterfall<Kind>::GetAllAvailableAds() const {
  std::vector<AdNetworkType> networks;
  for (const auto& ad : _ads) {
    if (ad->IsReady()) networks.push_back(ad->adNetwork());
  }
  return networks;
}

template <class Kind>
void Waterfall<Kind>::UpdateState() {
  // Counted once for the whole pass. If it is 0, a unit started early in the pass does not hold
  // back the later ones.
  const auto loading = std::ranges::count_if(_ads, &AdInstance<Kind>::IsLoading);
  const float now = Time::unscaledTime();
  for (const auto& ad : _ads) {
    // Worked out anew for each unit, because a start moves _canLoadNextAdAt. With a limit of 2,
    // one unit loading, a delay of 3 and now at 10, an idle unit may start if the stored time is
    // below 10. The time then becomes 13 and the rest must wait. Even a delay of 0 stops them, as
    // 10 < 10 is false.
    const bool hasRoom = loading < _waterfallSettings.maxConcurrentLoadRequests && _canLoadNextAdAt < now;
    if (ad->UpdateState(loading == 0 || hasRoom) == StartedLoadingAd::Yes) {
      _canLoadNextAdAt = now + static_cast<float>(_waterfallSettings.delayBetweenLoads);
    }
  }
}

template <class Kind>
Task<ShownAd<Kind>> Waterfall<Kind>::ShowAdForResult() const {
  // Fixed before the first show, so time spent in failed shows counts too. With a limit of 5 and a
  // start at 100, a failure at 104 leads on to the next unit, and one at 106 is returned to the
  // caller.
  const float windowEnd =
      Time::unscaledTime() + static_cast<float>(_waterfallSettings.maxFallbackDurationAfterFailedShow);
  // Walks a copy, which keeps the units alive and the loop valid if the waterfall is replaced
  // while a show is awaited.
  for (const auto& ad : Instances(_ads)) {
    if (!ad->IsReady()) {
      LogWaterfall(FormatText("ad not ready for instance {0}.", ad->DebugName()), LogT::Debug);
      continue;
    }
    const typename Kind::IResult result = co_await ad->Show();
    if (!ShouldContinue(*ad, result, Time::unscaledTime() <= windowEnd)) {
      LogWaterfall("Ad show resulted in Return. Returning with a show result. Ad=" + ad->DebugName(), LogT::Debug);
      co_return ShownAd<Kind>{result, ad->adUnitName()};
    }
    LogWaterfall("Ad show resulted in Continue. Trying to show another ad. Ad=" + ad->DebugName(), LogT::Debug);
  }
  // Reached when no unit was ready, or when each ready one failed inside the window. Those errors
  // are in the log but not in the result.
  LogWaterfall("Could not find any ad to show.", LogT::Info);
  co_return ShownAd<Kind>();
}

// The member templates are defined in this source file, so each kind must be instantiated here for
// other files to link. A new kind needs its own line.
template class Waterfall<InterstitialAd>;
template class Waterfall<RewardedAd>;

}  // namespace Brimvale
