/*
 * Clicks a button whose list counts something, and checks the stored counts and the calls that
 * follow from them. Fake components stand in for the review service and the tutorial and record
 * how often they are called. The counts live in SettingsStore under keys made from the fields of
 * the action, so a test can set one beforehand or read it afterwards.
 */
#include "game/actions/progress_actions.h"

#include "button_test.h"
#include "engine/system/settings_store.h"
#include "game/interaction/tutorial_manager.h"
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
  // The action reaches the service through this binding, so it has to be in place before the first
  // click.
  RateAndReview::Bind(reviews);
  std::vector<int> requests;
  for (int count = 1; count <= 4; ++count) {
    Click();
    requests.push_back(reviews.requests);
    // The event is sent at every click with the running count, whether or not a review is asked
    // for.
    EXPECT_EQ(analytics.events.back(), FormatText("ShowRateAndReviewPopup [type -> egg] [count -> {}]", count));
  }
  // With 2 required runs the request comes at the third click, when the count passes 2, and the
  // fourth adds no other.
  EXPECT_THAT(requests, ElementsAre(0, 0, 1, 1));
}

TEST_F(ProgressActionsTest, ACountAtTheLargestIntStaysThereAndOneBelowZeroStartsAgain) {
  LoadButton(R"({"type": "ShowRateAndReviewPopup", "_numberPrefKey": "egg", "_numberRequired": 2})");
  auto& reviews = managers().AddComponent<Reviews>();
  RateAndReview::Bind(reviews);
  SettingsStore& settings = SettingsStore::Current();
  // One more than this would overflow an int, so the count has to stay where it is.
  settings.SetInt("ShowRateAndReviewPopup-egg", std::numeric_limits<int>::max());
  Click();
  EXPECT_EQ(settings.GetInt("ShowRateAndReviewPopup-egg"), std::numeric_limits<int>::max());
  settings.SetInt("ShowRateAndReviewPopup-egg", -7);
  Click();
  // A negative count is reported by its key and then taken as 0, so this click stores 1.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("`ShowRateAndReviewPopup-egg`")));
  EXPECT_EQ(settings.GetInt("ShowRateAndReviewPopup-egg"), 1);
  // Neither click lands on the count that asks for a review: one is far past it, the other starts
  // again below it.
  EXPECT_EQ(reviews.requests, 0);
}

/// A tutorial of the scene that counts its completions.
class Lesson final : public Component, public ITutorial {
 public:
  std::vector<Handle<Canvas>> raycasters() const override { return {}; }
  void CompleteTutorialOnce() override { ++completions; }
  bool ShouldBeShown() const override { return completions < 1; }

  int completions = 0;
};

// A restore replays the action as an immediate run, and that counts as well; so does a run after the tutorial was
// learnt.
TEST_F(ProgressActionsTest, EveryRunCountsATutorialOnceMore) {
  // The type has to be known before LoadButton builds the object whose JSON names it.
  types().AddComponents<Lesson>();
  AddFile("data/hatch.json", R"({"type": "TutorialId", "_prefValName": "Hatch"})");
  LoadButton(R"({"type": "CompleteTutorial", "_tutorial": "lesson"},
                {"type": "CompleteTutorialAsset", "_tutorial": "data/hatch"})",
             {}, {{"lesson", R"({"components": {"Lesson": {}}})"}});
  const Lesson& lesson = Named("lesson").RequireComponent<Lesson>();
  std::vector<std::pair<int, int>> counts;
  for (const bool isRestore : {false, true, false}) {
    Click(isRestore);
    // Pairs the calls that reached the component with the count stored for the asset, whose key
    // ends in its _prefValName. Both must rise together.
    counts.emplace_back(lesson.completions, SettingsStore::Current().GetInt("totalTimesShown_Hatch"));
  }
  EXPECT_THAT(counts, ElementsAre(std::pair(1, 1), std::pair(2, 2), std::pair(3, 3)));
}

}  // namespace
}  // namespace Vozira
