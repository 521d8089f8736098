#pragma once

#include <functional>
#include <string>

#include "core/future.h"
#include "core/shared_list.h"
#include "engine/ui/pointer_events.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"
#include "toolkit/toggles/state_toggle.h"

namespace Quillkit {

/// The button of every menu, popup and machine. It shows its state through a toggle, and makes no sound of its own.
class UIButton final : public Component, public IHoverHandler, public IPressHandler, public IClickHandler {
 public:
  /// `AlternativePressed` is never shown.
  enum class State { Normal, Highlighted, Pressed, Disabled, Alternative, AlternativeHighlighted, AlternativePressed };
  enum class StateOverride { Alternative, Disabled };
  using StateVal = IRxVal<Option<StateOverride>>;
  /// The names of the operations that are running.
  using AsyncOps = IRxRef<SharedSet<std::string>>;

  /// A way to wire a button.
  struct Data {
    using Setup = std::function<void(UIButton&, const ITracker&)>;

    static Data OnClick(std::function<void()> onClick, Option<StateVal> stateVal = None);
    static Data Disabled();
    /// A click starts the operation. Every button of the same set is disabled until it ends or its tracker does.
    static Data AsyncOperation(std::function<Future<>(const ITracker&)> setup, std::string debugId,
                               AsyncOps anyAsyncOpIsOngoing);
    /// Does nothing while another operation of the set runs.
    static void DoAsyncAction(const std::function<Future<>()>& createFuture, const ITracker& tracker,
                              const std::string& debugId, const AsyncOps& anyAsyncOpIsOngoing);

    Setup setup;
  };

  IRxObservable2<Unit> onClick() const { return _onClick; }
  /// Every button that is clicked, before its own stream hears of it.
  static IRxObservable2<Handle<UIButton>> onClickStatic();
  State currentState() const { return _currentState; }
  Option<StateOverride> currentStateOverride() const;
  IRxVal<bool> isHovered() const { return _isHovered; }
  IRxVal<bool> isPressed() const { return _isPressed; }

  /// Lays an override over what the fingers do. Without a reset it shows from the next update.
  void SetupWithState(Option<StateVal> stateValOpt, bool shouldResetVisualState = true);
  void SetupWithAlwaysDisabledState(bool shouldResetVisualState = true);
  void SetupWithAlwaysAlternativeState(bool shouldResetVisualState = true);
  void SetupWithNoState(bool shouldResetVisualState = true);
  void Apply(const Data& data, const ITracker& tracker) { data.setup(*this, tracker); }
  /// Shows the state at once, and forgets the fingers.
  void ResetTo(State state);

  void Describe(Fields& fields) override;
  void OnEnable() override { ResetToStateOverride(currentStateOverride()); }
  void OnDisable() override;
  void OnUpdate() override;
  void OnPointerEnter(const PointerEvent&) override { _isHovered.Set(true); }
  void OnPointerExit(const PointerEvent&) override { _isHovered.Set(false); }
  void OnPointerDown(const PointerEvent&) override { _isPressed.Set(true); }
  void OnPointerUp(const PointerEvent&) override { _isPressed.Set(false); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  State WantedState() const;
  void ResetToStateOverride(Option<StateOverride> stateOverride);

  StateToggleEnum<State> _states;
  Option<StateVal> _maybeStateVal;
  Subscription _stateSubscription;
  Subject2<Unit> _onClick;
  State _currentState = State::Normal;
  RxRef<bool> _isHovered{false};
  RxRef<bool> _isPressed{false};
};

}  // namespace Quillkit
