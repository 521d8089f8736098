#pragma once

#include "game/actions/triggered_actions.h"
#include "game/states/condition_records.h"
#include "reactive/rx_ref.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// Two lists and an on/off state, for an owner that switches it in code. It starts off, and is not saved.
class TriggeredToggleableActions {
 public:
  void Describe(Fields& fields);
  /// Before the first switch. It shows the off state.
  void Initialize(IAudioManager& audio);

  bool isOn() const { return _condition.value().enabled; }
  bool isPlaying() const { return _forward.isPlaying() || _backward.isPlaying(); }
  /// It changes before the actions start.
  IRxVal<IsToggleableEnabledCondition> maybeIsClicked() const { return _condition; }

  // These do their switching inside the call, and dropping the task stops nothing.
  /// Flips the state, unless a list is playing, and gives the answer of the new state's list.
  Task<bool> ToggleAction(const PostLoadInitCommonArgs& commonArgs, const ActionOptions& options = {});
  /// False when it is in that state already.
  Task<bool> InvokeSpecificAction(bool isForward, const PostLoadInitCommonArgs& commonArgs, bool isImmediate);

 private:
  TriggeredActions _forward;
  TriggeredActions _backward;
  StateToggleBool _stateToggle;
  RxRef<IsToggleableEnabledCondition> _condition{IsToggleableEnabledCondition{}};
};

}  // namespace Vozira
