/*
 * Gives a clickable thing two states, with a list of actions for the way into each. Taps, direct
 * requests and loaded records all end in `Switch`, which either refuses with false or sets the
 * state and the look and then starts the actions. Initialization has to come before a loaded
 * record, because it sets the look to off.
 */
#include "game/states/toggle_clickable.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/custom_interactable.h"

namespace Vozira {
namespace {

Task<bool> Refusal() { co_return false; }

/// Switching off succeeds even when there is nothing to run.
Task<bool> SuccessAfter(Task<bool> run) {
  co_await run;
  co_return true;
}

}  // namespace

void ToggleClickable::SaveData::Serialize(RecordFields& fields) { fields.Add("tgl", isClicked); }

void ToggleClickable::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const {
  if (auto* toggle = object.GetProperty<ToggleClickable>()) toggle->SetStateFromSave(*this, context.commonArgs);
}

void ToggleClickable::Describe(Fields& fields) {
  Clickable::Describe(fields);
  fields.Add("_backwardActions", _backwardActions);
  fields.Add("_stateToggle", _stateToggle);
}

void ToggleClickable::Initialize(ObjectInit& init) {
  Clickable::Initialize(init);
  InitializeBackward(init.audio());
}

// Does without an `ObjectInit`: the two lists of the base class are readied here, and the rest as
// in `Initialize`.
void ToggleClickable::InitializeWithAudio(IAudioManager& audio) {
  actions().InitializeWithAudio(audio);
  lockedActions().InitializeWithAudio(audio);
  InitializeBackward(audio);
}

void ToggleClickable::InitializeBackward(IAudioManager& audio) {
  _backwardActions.InitializeWithAudio(audio);
  _stateToggle.SetInstant(false);
}

// The actions for switching off count too, so the thing is not taken for idle while they play.
bool ToggleClickable::AreTriggerActionsRunning() const { return actions().isPlaying() || _backwardActions.isPlaying(); }

Task<bool> ToggleClickable::InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) {
  // The locked answer does not end the call. `Switch` makes its own check and refuses, so the
  // state stays as it was.
  if (!canBeClicked()) AnswerLockedTap(commonArgs);
  return Switch(!isOn(), commonArgs, options);
}

Task<bool> ToggleClickable::ChangeStateTo(bool newState, const PostLoadInitCommonArgs& commonArgs, bool isImmediate) {
  // Asking for the state it already has gives false and runs nothing.
  return newState == isOn() ? Refusal() : Switch(newState, commonArgs, {.isImmediate = isImmediate});
}

PropertySaveDataPtr ToggleClickable::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->isClicked = isOn();
  return record;
}

void ToggleClickable::SetStateFromSave(const SaveData& record, const PostLoadInitCommonArgs& commonArgs) {
  // Nothing waits for the result. The present state is not compared first, so a record of off runs
  // the backward actions too, as immediate.
  static_cast<void>(Switch(record.isClicked, commonArgs, {.isImmediate = true}));
}

void ToggleClickable::SetStateFromSave(const PropertySaveDataPtr& record, std::string_view owner,
                                       const PostLoadInitCommonArgs& commonArgs) {
  const auto* toggle = dynamic_cast<const SaveData*>(record.get());
  // A null record ends here as well, since casting null gives null.
  if (!toggle) return Log::Error(FormatText("The record of the toggle of {} is of another kind.", owner));
  SetStateFromSave(*toggle, commonArgs);
}

Task<bool> ToggleClickable::Switch(bool on, const PostLoadInitCommonArgs& commonArgs, ActionOptions options) {
  // Checked before anything is touched, so a refusal leaves both state and look alone.
  if (!canBeClickedAndNoActionsArePlaying()) return Refusal();
  // Set before the actions start, so whoever asks while they run sees the new state.
  _condition.Set({.enabled = on});
  _stateToggle.SetInstant(on);
  if (on) return actions().InvokeAction(commonArgs, options);
  return SuccessAfter(_backwardActions.InvokeInOrder(commonArgs, options.isImmediate));
}

}  // namespace Vozira
