/*
 * Each action looks up its toggle through the forwarder when it needs it, then changes its state,
 * invokes its action or sets whether it can be clicked. Changing and invoking await the toggle's
 * own task, so those effects last as long as it does.
 */
#include "game/actions/toggle_actions.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/states/toggle_clickable_forwarder.h"

namespace Vozira {

void ToggleClickableAction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_ref", _ref).Required();
}

const Entity* ToggleClickableAction::ObjectForLogging() const { return EntityOf(_ref); }

ToggleClickable& ToggleClickableAction::toggle() const { return Deref(_ref->GetProperty()); }

void ChangeToggleClickableState::Describe(Fields& fields) {
  ToggleClickableAction::Describe(fields);
  fields.Add("_state", _state);
}

Task<> ChangeToggleClickableState::PlayAction(ActionRun run) {
  if (toggle().isOn() == _state) co_return;
  const bool isBusy = !toggle().canBeClickedAndNoActionsArePlaying();
  // Waits a single time, without looking again whether the toggle is still busy. The call below
  // fetches the toggle anew, since it may have gone meanwhile.
  if (isBusy && !isNonSkippable() && !run.isImmediate) co_await Yield();
  co_await toggle().ChangeStateTo(_state, run.commonArgs, run.isImmediate);
}

Task<> ToggleToggleClickableState::PlayAction(ActionRun run) {
  co_await toggle().InvokeAction(run.commonArgs, {.isImmediate = run.isImmediate});
}

void EnableDisableToggleClickable::Describe(Fields& fields) {
  ToggleClickableAction::Describe(fields);
  fields.Add("_state", _state);
}

Task<> EnableDisableToggleClickable::PlayAction(ActionRun) {
  toggle().SetCanBeClicked(_state);
  return {};
}

}  // namespace Vozira
