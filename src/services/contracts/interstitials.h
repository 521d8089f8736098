// What the game and the shell know of the ads between floors.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "core/callback_list.h"
#include "core/option.h"
#include "engine/async/task.h"

namespace Brimvale {

/// A cap applies.
struct InterstitialShouldNotBeShown {
  enum class Reason { NotEnoughLevelsChanged, AdShownInPastSeconds, TooManyAdsShownInPeriod };

  Reason reason;

  std::string ToString() const { return FormatText("[InterstitialShouldNotBeShown: reason={0}]", reason); }
};

/// No cap applies, but no ad is ready.
struct HasNoInterstitial {};

/// An ad is ready and allowed.
struct CanShow {
  std::function<Task<bool>()> showFn;

  /// False when there was no ad after all.
  Task<bool> Show() const { return showFn(); }
};

using IInterstitialResult = std::variant<InterstitialShouldNotBeShown, HasNoInterstitial, CanShow>;

Option<CanShow> AsCanShow(const IInterstitialResult& result);

/// Paces the interstitials of one game scene.
class IInterstitialAdsProvider {
 public:
  virtual ~IInterstitialAdsProvider() = default;

  virtual void RegisterLevelChange() = 0;
  virtual IInterstitialResult TryGetInterstitial() = 0;
};

/// Never has an ad.
class InterstitialAdsProviderNoOp final : public IInterstitialAdsProvider {
 public:
  void RegisterLevelChange() override {}
  IInterstitialResult TryGetInterstitial() override { return HasNoInterstitial{}; }
};

/// Raised when the full-screen promo of our other apps starts showing.
CallbackList<>& onCrossPromoOpened();

}  // namespace Brimvale
