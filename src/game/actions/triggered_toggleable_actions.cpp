/*
 * Keeps an on/off state and plays one of two action lists when it flips. InvokeSpecificAction goes
 * through ToggleAction, which writes the condition before it starts a list, so whatever watches
 * the state sees the new value first. A refused call changes nothing.
 */
#include "game/actions/triggered_toggleable_actions.h"

#include "engine/content/fields.h"

namespace Vozira {
namespace {

Task<bool> Refusal() { co_return false; }

}  // namespace

void TriggeredToggleableActions::Describe(Fields& fields) {
  fields.Add("_forward", _forward);
  fields.Add("_backward", _backward);
  fields.Add("_stateToggle", _stateToggle);
}

void TriggeredToggleableActions::Initialize(IAudioManager& audio) {
  _forward.InitializeWithAudio(audio);
  _backward.InitializeWithAudio(audio);
  _stateToggle.SetInstant(false);
}

Task<bool> TriggeredToggleableActions::ToggleAction(const PostLoadInitCommonArgs& commonArgs,
                                                    const ActionOptions& options) {
  if (_forward.isPlaying() || _backward.isPlaying()) return Refusal();
  const bool on = !isOn();
  _condition.Set({.enabled = on});
  _stateToggle.SetInstant(on);
  return (on ? _forward : _backward).InvokeAction(commonArgs, options);
}

Task<bool> TriggeredToggleableActions::InvokeSpecificAction(bool isForward, const PostLoadInitCommonArgs& commonArgs,
                                                            bool isImmediate) {
  // Turns a wish for a certain state into a flip: while on, asking for forward compares true with
  // true and is refused, but asking for backward toggles.
  return isForward == isOn() ? Refusal() : ToggleAction(commonArgs, {.isImmediate = isImmediate});
}

}  // namespace Vozira
