#pragma once

#include <cstdint>
#include <memory>

#include "services/contracts/config_value.h"
#include "services/contracts/interstitials.h"

namespace Brimvale {

/// Decides at each floor change of one game scene whether an ad may show. Its caps are remote values, read at each
/// decision, and its clock is real time.
class InterstitialAdsProvider final : public IInterstitialAdsProvider {
 public:
  static constexpr RemoteConfigKey LEVELS_CHANGED_BEFORE_SHOW{"IAds_LevelsChangedBeforeShow"};
  static constexpr RemoteConfigKey SECONDS_BETWEEN_ADS{"IAds_SecondsBetweenAds"};
  static constexpr RemoteConfigKey CAP_PER_PERIOD_COUNT{"IAds_PeriodInterstitialCount"};
  static constexpr RemoteConfigKey CAP_PER_PERIOD_DURATION_MINUTES{"IAds_PeriodInterstitialDurationMinutes"};

  void RegisterLevelChange() override { ++_levelsChangedCurrentSession; }
  IInterstitialResult TryGetInterstitial() override;

 private:
  /// Shared with a show under way, which may outlast the scene.
  struct Shows {
    Option<double> lastAdShownTime;
    std::int64_t capAdShows = 0;
  };

  static Task<bool> Show(std::shared_ptr<Shows> shows);
  Option<InterstitialShouldNotBeShown::Reason> FindCap();

  std::int64_t _levelsChangedCurrentSession = 0;
  double _capDurationStartTime = 0;
  std::shared_ptr<Shows> _shows = std::make_shared<Shows>();
};

}  // namespace Brimvale
