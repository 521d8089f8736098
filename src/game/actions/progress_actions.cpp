/*
 * Completes tutorials and counts the moments that lead to a review prompt. Both tutorial actions
 * leave the question of repeats to `CompleteTutorialOnce`, and keep no state of their own. The
 * review counter lives in the settings store, so every action with the same key reads and raises
 * the same number.
 */
#include "game/actions/progress_actions.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/system/settings_store.h"
#include "game/interaction/tutorial_manager.h"
#include "services/contracts/analytics.h"
#include "services/contracts/rate_and_review.h"

namespace Vozira {

void CompleteTutorial::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_tutorial", _tutorial).Required();
}

// `ITutorial` is an interface, so the handle is turned into one to a component before its entity
// is asked for.
const Entity* CompleteTutorial::ObjectForLogging() const { return EntityOf(_tutorial.As<Component>()); }

Task<> CompleteTutorial::PlayAction(ActionRun) {
  _tutorial->CompleteTutorialOnce();
  return {};
}

void CompleteTutorialAsset::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_tutorial", _tutorial).Required();
}

Task<> CompleteTutorialAsset::PlayAction(ActionRun) {
  _tutorial->CompleteTutorialOnce();
  return {};
}

void ShowRateAndReviewPopup::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_numberPrefKey", _numberPrefKey);
  fields.Add("_numberRequired", _numberRequired);
  fields.Add("_withDelay", _withDelay);
}

Task<> ShowRateAndReviewPopup::PlayAction(ActionRun) {
  const std::string key = "ShowRateAndReviewPopup-" + _numberPrefKey;
  const int earlierRuns = SettingsStore::Current().GetCount(key);
  const int count = OneMore(earlierRuns);
  // Stored before the prompt is asked for, so the run is counted whatever comes of the prompt.
  SettingsStore::Current().SetInt(key, count);

  // With 3 required, the first three runs store 1, 2 and 3; the fourth finds 3, asks, and stores
  // 4. Equality, not "at least", keeps the fifth from asking again.
  if (earlierRuns == _numberRequired) {
    IRateAndReview& review = RateAndReview::instance();
    _withDelay ? review.TryReviewWithDelay() : review.TryReview();
    Log::Info(FormatText("ShowRateAndReviewPopup: showing `{}` with {}", _numberPrefKey, count));
  } else {
    Log::Info(FormatText("ShowRateAndReviewPopup: increased `{}` to {}", _numberPrefKey, count));
  }
  Analytics::instance().LogEvent("ShowRateAndReviewPopup", {{"type", _numberPrefKey}, {"count", count}});
  return {};
}

}  // namespace Vozira
