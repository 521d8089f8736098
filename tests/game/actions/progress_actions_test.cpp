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

// One moment can end a tutorial twice, by its own last step and by an object's action, and a restore replays the
// action: neither counts a tutorial that is already learnt.
TEST_F(ProgressActionsTest, ATutorialIsCountedOnlyWhileItIsStillToBeLearnt) {
  AddFile("data/hatch.json", R"({"type": "TutorialId", "_prefValName": "Hatch"})");
  AddFile("data/feed.json", R"({"type": "TutorialId", "_prefValName": "Feed"})");
  LoadButton(R"({"type": "CompleteTutorial", "_tutorial": "lesson"},
                {"type": "CompleteTutorialAsset", "_tutorial": "data/hatch"},
                {"type": "CompleteTutorialAsset", "_tutorial": "data/feed"})",
             {}, {{"lesson", R"({"components": {"TutorialBehavior": {
                    "_tutorialIdentifier": "data/hatch", "_limitTimesToShow": 2}}})"}});
  std::vector<std::pair<int, int>> counts;
  for (const bool isRestore : {false, true, false}) {
    Click(isRestore);
    counts.emplace_back(SettingsStore::Current().GetInt("totalTimesShown_Hatch"),
                        SettingsStore::Current().GetInt("totalTimesShown_Feed"));
  }
  EXPECT_THAT(counts, ElementsAre(std::pair(1, 1), std::pair(2, 1), std::pair(2, 1)));
}

}  // namespace
}  // namespace Vozira
