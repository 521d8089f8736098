#pragma once

#include "services/contracts/rate_and_review.h"
#include "services/parents/store_rate.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// Asks the store for a review on the third launch, and whenever the game wants it.
class RateAndReviewManager final : public InstanceSceneBehaviour<RateAndReviewManager>, public IRateAndReview {
 public:
  static constexpr const char* SESSIONS_COUNT_KEY = "rate_sessions_started";
  static constexpr const char* FIRST_APP_OPEN_DATE = "first_open_date";
  static constexpr const char* LAST_RATE_US_POPUP_DATE = "last_rate_us_date";
  static constexpr const char* ADS_WATCHED_SUCCESSFULLY_KEY = "ads_watched_successfully";

  void OnCreate() override;

  void TryReview() override;
  void OnAdWatched() override;
  void OnSpecificPlayerActions() override {}
  void TryReviewWithDelay() override;

 private:
  Task<> WaitAndReview();

  std::unique_ptr<IPlatformRate> _reviewManager;
};

}  // namespace Brimvale
