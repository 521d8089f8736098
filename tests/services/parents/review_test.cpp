/*
 * Drives the rate and review prompt through whole app launches, and the Android review request
 * through a store double. The launch tests restart the app and compare what the settings store
 * holds before and after, so they see counting and asking by their stored traces. The last test
 * keeps the store's promises in its own hands and completes them late, which puts a failed and a
 * successful reply in one run.
 */
#include "engine/system/settings_store.h"
#include "game/flow/flow_test.h"
#include "services/parents/rate_and_review_manager.h"

namespace Vozira {
namespace {

using ReviewTest = FlowTest;

TEST_F(ReviewTest, OnlyTheThirdLaunchAsksByItself) {
  const auto stored = [](const char* key) { return SettingsStore::Current().GetString(key); };
  const std::string firstOpen = stored("first_open_date");
  EXPECT_THAT(firstOpen, testing::MatchesRegex("06/04/2025 ..:00:00"));
  for (int launch = 2; launch <= 4; ++launch) {
    Restart();
    // Read after the restart but before the wait, so a different value below means that this
    // launch wrote the date.
    const std::string before = stored("last_rate_us_date");
    Do({"wait 2", "expect not opened"});
    EXPECT_EQ(stored("last_rate_us_date") != before, launch == 3) << launch;
  }
  EXPECT_EQ(stored("first_open_date"), firstOpen);
  RateAndReview::instance().OnAdWatched();
  // The launch made by the fixture and the three restarts add up to 4 sessions.
  Do({"expect setting rate_sessions_started 4", "expect setting ads_watched_successfully 1"});
}

// A launch or an ad is counted from nothing up; a count stored below nothing would put the third launch off for as
// many launches again.
TEST_F(ReviewTest, ACountStoredBelowNothingIsSaidAndCountsFromNothing) {
  for (const char* key : {"rate_sessions_started", "ads_watched_successfully"}) {
    SCOPED_TRACE(key);
    SettingsStore::Current().SetInt(key, -5);
    Restart();
    RateAndReview::instance().OnAdWatched();
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(FormatText("`{}`", key))));
    // The stored -5 counts as 0, so the one restart or the one ad gives 1 and not -4.
    EXPECT_EQ(SettingsStore::Current().GetInt(key), 1);
  }
}

/// Answers when the test says so.
struct SlowStore final : IStoreReview {
  // Adds one promise per request in call order, so `replies[i]` belongs to attempt i.
  Option<Future<Reply>> RequestReviewFlow() override { return Some(replies.emplace_back().future()); }
  void LaunchReviewFlow(const std::string& reviewInfo) override { launched.push_back(reviewInfo); }

  std::vector<Promise<Reply>> replies;
  std::vector<std::string> launched;
};

TEST_F(ReviewTest, EachAttemptLaunchesTheFlowOrLogsTheStoresError) {
  using Reply = IStoreReview::Reply;
  const auto store = std::make_shared<SlowStore>();
  for (int attempt = 0; attempt < 2; ++attempt) Spawn(AppLifetime(), AndroidRate(store).TryReview());
  store->replies[0].Complete(Reply{Reply::Status::Failed, "Busy"});
  store->replies[1].Complete(Reply{Reply::Status::Ready, "ticket"});
  app.Step();
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("AndroidRate: requestFlowOperation error: Busy."));
  EXPECT_THAT(store->launched, testing::ElementsAre("ticket"));
}

}  // namespace
}  // namespace Vozira
