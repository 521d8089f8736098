#include "game/actions/progress_actions.h"

#include "button_test.h"
#include "engine/system/settings_store.h"
#include "services/contracts/rate_and_review.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

/// Counts the requests for a review.
class Reviews final : public Component, public IRateAndReview {
 public:
  void TryReview() override { ++requests; }
  void OnAdWatched() override {}
  void OnSpecificPlayerActions() override {}
  void TryReviewWithDelay() override {}

  int requests = 0;
};

using ProgressActionsTest = ButtonTest;

TEST_F(ProgressActionsTest, AReviewIsAskedForOnceAfterTheRequiredRuns) {
  LoadButton(R"({"type": "ShowRateAndReviewPopup", "_numberPrefKey": "egg", "_numberRequired": 2})");
  auto& reviews = managers().AddComponent<Reviews>();
  RateAndReview::Bind(reviews);
  std::vector<int> requests;
  for (int count = 1; count <= 4; ++count) {
    Click();
    requests.push_back(reviews.requests);
    EXPECT_EQ(analytics.events.back(), FormatText("ShowRateAndReviewPopup [type -> egg] [count -> {}]", count));
  }
  EXPECT_THAT(requests, ElementsAre(0, 0, 1, 1));
}

TEST_F(ProgressActionsTest, ATutorialIsCountedInARestoreToo) {
  AddFile("data/hatch.json", R"({"type": "TutorialId", "_prefValName": "Hatch"})");
  LoadButton(R"({"type": "CompleteTutorialAsset", "_tutorial": "data/hatch"})");
  Click();
  Click(true);
  EXPECT_EQ(SettingsStore::Current().GetInt("totalTimesShown_Hatch"), 2);
}

}  // namespace
}  // namespace Vozira
