/*
 * Moves one ad unit through its load states. UpdateState creates the unit once its network is
 * initialized, brings _state in line with what the unit reports and, if the caller allows it,
 * spawns Load. That ends in Loaded, or passes through Penalized back to Initial. Show leaves
 * Loaded at once, so that a later UpdateState can load again. These coroutines and UpdateState
 * share _state, which may therefore change while one of them waits.
 */
#include "services/ads/ad_instance.h"

#include "engine/async/completion_source.h"
#include "engine/scene/runtime.h"

namespace Brimvale {
namespace {

constexpr float kShowTimeoutSeconds = 30;

/// A configuration may hold a negative time.
float Seconds(int setting) { return static_cast<float>(std::max(setting, 0)); }

}  // namespace

template <class Kind>
AdInstance<Kind>::AdInstance(std::shared_ptr<IAdNetwork> network, std::string adUnitName, CreateAdUnit createAdUnit,
                             AdsConfig::WaterfallSettings waterfallSettings)
    : _network(std::move(network)),
      _adUnitName(std::move(adUnitName)),
      _createAdUnit(std::move(createAdUnit)),
      _waterfallSettings(waterfallSettings) {}

template <class Kind>
std::string AdInstance<Kind>::DebugName() const {
  return FormatText("[{0}:{1}, adUnitName={2}]", adNetwork(), Kind::kType, _adUnitName);
}

template <class Kind>
StartedLoadingAd AdInstance<Kind>::UpdateState(bool canLoad) {
  if (!_adUnit) {
    if (!_network->IsInitialized()) return StartedLoadingAd::No;
    _adUnit = _createAdUnit(*_network, _adUnitName);
  }

  // The unit's own answer wins over _state: a unit that says it is loaded becomes Loaded even from
  // Loading or Penalized.
  if (_adUnit->IsAdLoaded()) {
    if (!IsReady() && !_adUnit->settings().canLoadOutOfPlace) {
      LogMessage(FormatText("Ad state changed to loaded out of place. Current state {0}.", _state), LogT::Error);
    }
    _state = AdState::Loaded;
  } else if (IsReady()) {
    LogMessage("Ad was in loaded state but became not loaded internally.", LogT::Debug);
    _state = AdState::Initial;
  } else if (_state == AdState::Initial && canLoad) {
    // Set before the spawn, so that the next UpdateState starts no second load and a load that
    // finished inside the call would not have its state overwritten.
    _state = AdState::Loading;
    Spawn(AppLifetime(), Holding(this->shared_from_this(), Load()));
    return StartedLoadingAd::Yes;
  }
  return StartedLoadingAd::No;
}

template <class Kind>
Task<> AdInstance<Kind>::Load() {
  if (co_await TryLoad()) {
    _state = AdState::Loaded;
  } else {
    co_await Penalize();
  }
}

template <class Kind>
Task<bool> AdInstance<Kind>::TryLoad() {
  // An exception counts as a failed load. Left uncaught, it would skip Penalize and leave the
  // state at Loading, from which UpdateState starts no load.
  try {
    const Option<bool> isLoaded =
        co_await WithTimeout(AppLifetime(), Holding(_adUnit, _adUnit->Load()),
                             Seconds(_waterfallSettings.loadRequestTimeout), TimeKind::Scaled);
    if (isLoaded.isSome()) {
      LogMessage(FormatText("Ad load result - {0}.", *isLoaded), LogT::Info);
      co_return *isLoaded;
    }
    LogMessage("Ad loading timed out.", LogT::Debug);
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
  co_return false;
}

template <class Kind>
Task<> AdInstance<Kind>::Penalize() {
  _state = AdState::Penalized;
  const int penalty = _waterfallSettings.penaltyDuration;
  LogMessage(FormatText("Penalizing for {0} seconds because it did not load.", penalty), LogT::Debug);
  co_await Delay(Seconds(penalty), TimeKind::Real);
  // UpdateState may have found the unit loaded during the delay. Going back to Initial then would
  // discard a ready ad.
  if (_state == AdState::Penalized) {
    _state = AdState::Initial;
  } else {
    LogMessage(FormatText("Ad was penalized, but state was {0} after penalty.", _state), LogT::Error);
  }
}

template <class Kind>
Task<typename Kind::IResult> AdInstance<Kind>::Show() {
  // Keeps the instance alive across the wait, after which LogMessage still reads its members.
  const auto self = this->shared_from_this();
  LogMessage(FormatText("Showing ad. Current state {0}.", _state), LogT::Info);
  _state = AdState::Initial;
  const auto result = co_await WithTimeout(AppLifetime(), Holding(_adUnit, Deref(_adUnit).TryShow()),
                                           kShowTimeoutSeconds, TimeKind::Scaled);
  LogMessage(result ? FormatText("Ad showed successfully, result - {0}.", *result)
                    : "Time out while waiting for a result. Returning success result.",
             LogT::Info);
  co_return result.GetOrElse(typename Kind::Shown());
}

template <class Kind>
void AdInstance<Kind>::LogMessage(const std::string& message, LogT level) const {
  Log::Write(FormatText("AdInstance: {0}: {1}", DebugName(), message), level);
}

// The templates are defined in this source file, so a new kind of ad needs its own line here to
// link.
template class AdInstance<InterstitialAd>;
template class AdInstance<RewardedAd>;

}  // namespace Brimvale
