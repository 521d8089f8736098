// The ad layer's buttons on the developer console.
#pragma once

#include "core/disposable.h"
#include "services/ads/waterfall.h"

namespace Brimvale {

/// Adds the checks of the advertising id and of the remote ads configuration.
Task<> AddValidationButtons();

/// Once the console has first been opened, adds buttons that load, show and inspect each unit that exists by then.
/// Disposing the result before that adds none.
Disposable StartDebugTester(const Waterfall<RewardedAd>& rewarded, const Waterfall<InterstitialAd>& interstitial);

}  // namespace Brimvale
