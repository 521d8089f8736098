/*
 * Counts launches and watched ads in the settings, notes when the app was first opened, and starts
 * review requests. `OnCreate` builds the reviewer that `TryReview` uses without a check, so it has
 * to run first. Both the delayed and the direct request end in `TryReview`.
 */
#include "services/parents/rate_and_review_manager.h"

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"
#include "services/settings/pref_val.h"

namespace Brimvale {
namespace {

constexpr int kLaunchThatAsks = 3;
constexpr float kReviewDelaySeconds = 2;

/// Gives the new count.
int CountOneMore(const char* key) {
  SettingsStore& settings = SettingsStore::Current();
  const int count = OneMore(settings.GetCount(key));
  settings.SetInt(key, count);
  return count;
}

void StoreUtcNow(const char* key) {
  // The UTC time is wrapped as local time without a shift, so the stored text is in UTC, with the
  // month before the day.
  const auto now = CalendarTime::Of(LocalTime(Platform::Current().clock().UtcNow().time_since_epoch()));
  PrefVal::String(key, "").Set(fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned{now.date.month()},
                                           unsigned{now.date.day()}, int{now.date.year()}, now.hour, now.minute,
                                           now.second));
}

}  // namespace

void RateAndReviewManager::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  RateAndReview::Bind(Instance());
  _reviewManager = std::make_unique<AndroidRate>(std::make_shared<NoStoreReview>());
  const int launch = CountOneMore(SESSIONS_COUNT_KEY);
  if (!SettingsStore::Current().HasKey(FIRST_APP_OPEN_DATE)) StoreUtcNow(FIRST_APP_OPEN_DATE);
  // The test is for equality: a stored count of 2 becomes 3 and asks, while the next launch gives
  // 4 and does not.
  if (launch == kLaunchThatAsks) TryReviewWithDelay();
}

void RateAndReviewManager::TryReview() {
  // Stored before the request runs, so it marks the attempt, whatever the store replies.
  StoreUtcNow(LAST_RATE_US_POPUP_DATE);
  Spawn(lifetime(), _reviewManager->TryReview());
}

void RateAndReviewManager::OnAdWatched() { CountOneMore(ADS_WATCHED_SUCCESSFULLY_KEY); }

void RateAndReviewManager::TryReviewWithDelay() { Spawn(lifetime(), WaitAndReview()); }

Task<> RateAndReviewManager::WaitAndReview() {
  co_await Delay(kReviewDelaySeconds);
  TryReview();
}

}  // namespace Brimvale
