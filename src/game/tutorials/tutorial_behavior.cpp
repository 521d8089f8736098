/*
 * Reads one tutorial's settings from content and ties its life to the manager that lists it.
 * Completion goes to the id first and then to the manager, which reports it and ends the tutorial
 * if it is shown; destruction takes the tutorial off the manager's list.
 */
#include "game/tutorials/tutorial_behavior.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/tutorials/tutorial_manager.h"

namespace Vozira {

void TutorialBehavior::Describe(Fields& fields) {
  fields.Add("_tutorialIdentifier", _tutorialIdentifier);
  fields.Add("_ignoreRemoteConfigDisableFlag", _ignoreRemoteConfigDisableFlag);
  fields.Add("_limitTimesToShow", _limitTimesToShow);
  fields.Add("_states", _states);
}

// The steps' toggles are still there, so the one that is shown can be switched off.
void TutorialBehavior::OnDestroy() {
  if (registeredManager) registeredManager->Remove(*this);
}

std::vector<Handle<Canvas>> TutorialBehavior::raycasters() const {
  std::vector<Handle<Canvas>> canvases;
  for (const TutorialState& state : _states) std::ranges::copy(state.raycasters(), std::back_inserter(canvases));
  return canvases;
}

void TutorialBehavior::CompleteTutorialOnce() {
  if (_tutorialIdentifier) {
    _tutorialIdentifier->CompleteTutorialOnce();
  } else {
    Log::Error(FormatText("The tutorial {0} has no id, so its completion is not counted.", entity().name()));
  }
  // Reached without an id too, so the tutorial still ends. Its count then stays at −1, below the
  // default limit of 1, so it can be offered again.
  if (registeredManager) registeredManager->CompleteTutorialOnce_FromTutorialBehaviorOnly(*this);
}

}  // namespace Vozira
