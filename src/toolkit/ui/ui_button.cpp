/*
 * Turns pointer flags and an optional override into one button state, and wires clicks to
 * callbacks or asynchronous operations. Pointer events only set the flags; OnUpdate derives the
 * state from them and the override, stores it and drives the toggle. A change of the override
 * source calls OnUpdate too. Buttons that share a set of running operations disable each other
 * through it, as each maps a set that is not empty to a Disabled override.
 */
#include "toolkit/ui/ui_button.h"

#include "core/app_local.h"
#include "engine/content/fields.h"

namespace Quillkit {
namespace {

using AllClicks = Subject2<Handle<UIButton>>;

UIButton::StateVal Always(Option<UIButton::StateOverride> stateOverride) { return RxVal::A(stateOverride); }

void SetRunning(const UIButton::AsyncOps& operations, const std::string& id, bool isRunning) {
  // Works on a copy and publishes it only if the id was really added or removed, so removing an id
  // twice notifies nobody.
  OrderedSet<std::string> ids = operations.value().items();
  if (isRunning ? ids.insert(id).second : ids.erase(id) != 0) operations.Set(SharedSet<std::string>(std::move(ids)));
}

}  // namespace

UIButton::Data UIButton::Data::OnClick(std::function<void()> onClick, Option<StateVal> stateVal) {
  return {[onClick = std::move(onClick), stateVal = std::move(stateVal)](UIButton& button, const ITracker& tracker) {
    // Without a state of its own, the button keeps whatever override source it had before.
    if (stateVal.isSome()) button.SetupWithState(stateVal);
    button.onClick().Subscribe(tracker, onClick);
  }};
}

UIButton::Data UIButton::Data::Disabled() {
  return {[](UIButton& button, const ITracker&) { button.SetupWithAlwaysDisabledState(); }};
}

UIButton::Data UIButton::Data::AsyncOperation(std::function<Future<>(const ITracker&)> setup, std::string debugId,
                                              AsyncOps anyAsyncOpIsOngoing) {
  return {[setup = std::move(setup), debugId = std::move(debugId),
           anyAsyncOpIsOngoing = std::move(anyAsyncOpIsOngoing)](UIButton& button, const ITracker& tracker) {
    // The clicks keep a tracker of their own, since the one given may be a handle that goes before what it holds.
    const DisposableTracker clicks;
    tracker.Track(clicks);
    button.onClick().Subscribe(
        tracker, [=] { DoAsyncAction([&] { return setup(clicks); }, clicks, debugId, anyAsyncOpIsOngoing); });
    button.SetupWithState(anyAsyncOpIsOngoing.Map([](const SharedSet<std::string>& running) {
      return running.empty() ? Option<StateOverride>() : Some(StateOverride::Disabled);
    }));
  }};
}

void UIButton::Data::DoAsyncAction(const std::function<Future<>()>& createFuture, const ITracker& tracker,
                                   const std::string& debugId, const AsyncOps& anyAsyncOpIsOngoing) {
  // The whole set counts, not just this id: a click that arrives while another operation runs
  // starts nothing.
  if (!anyAsyncOpIsOngoing.value().empty()) return;
  const Future<> operation = createFuture();
  SetRunning(anyAsyncOpIsOngoing, debugId, true);
  // The id leaves the set through this one subscription, whether the tracker ends first or the
  // operation does.
  const Subscription running =
      tracker.TrackUntilEnded(Subscription([=] { SetRunning(anyAsyncOpIsOngoing, debugId, false); }));
  operation.Subscribe([running] { running.Unsubscribe(); });
}

IRxObservable2<Handle<UIButton>> UIButton::onClickStatic() { return AppLocal<AllClicks>(); }

void UIButton::Describe(Fields& fields) { fields.Add("_states", _states); }

Option<UIButton::StateOverride> UIButton::currentStateOverride() const {
  return _maybeStateVal.FlatMap([](const StateVal& source) { return source.value(); });
}

void UIButton::SetupWithState(Option<StateVal> stateValOpt, bool shouldResetVisualState) {
  _stateSubscription.Unsubscribe();
  if (stateValOpt.isSome()) {
    // The first source resets the button even if the caller asked for no reset.
    if (_maybeStateVal.isNone() || shouldResetVisualState) ResetToStateOverride(stateValOpt->value());
    _stateSubscription = stateValOpt->Subscribe(tracker(), [this] { OnUpdate(); });
  }
  _maybeStateVal = std::move(stateValOpt);
}

void UIButton::SetupWithAlwaysDisabledState(bool shouldResetVisualState) {
  SetupWithState(Always(StateOverride::Disabled), shouldResetVisualState);
}

void UIButton::SetupWithAlwaysAlternativeState(bool shouldResetVisualState) {
  SetupWithState(Always(StateOverride::Alternative), shouldResetVisualState);
}

// Passes a constant empty override rather than no source, because SetupWithState skips the reset
// when it is given none.
void UIButton::SetupWithNoState(bool shouldResetVisualState) { SetupWithState(Always(None), shouldResetVisualState); }

// The state lasts until the next OnUpdate, which derives it again from the cleared flags: after
// ResetTo(Pressed) with no override, that gives Normal.
void UIButton::ResetTo(State state) {
  _currentState = state;
  _states.SetInstant(state);
  _isHovered.Set(false);
  _isPressed.Set(false);
}

void UIButton::ResetToStateOverride(Option<StateOverride> stateOverride) {
  if (stateOverride.isSome()) {
    ResetTo(*stateOverride == StateOverride::Disabled ? State::Disabled : State::Alternative);
  } else if (_currentState == State::Highlighted || _currentState == State::Pressed) {
    ResetTo(State::Normal);
  } else if (_currentState == State::AlternativeHighlighted) {
    ResetTo(State::Alternative);
  }
}

UIButton::State UIButton::WantedState() const {
  const Option<StateOverride> stateOverride = currentStateOverride();
  const bool isHovered = _isHovered.value();
  if (stateOverride == Some(StateOverride::Disabled)) return State::Disabled;
  if (stateOverride.isSome()) return isHovered ? State::AlternativeHighlighted : State::Alternative;
  // A press counts only while hovered, so a finger that is held down but has slid off gives
  // Normal.
  if (!isHovered) return State::Normal;
  return _isPressed.value() ? State::Pressed : State::Highlighted;
}

void UIButton::OnUpdate() {
  _currentState = WantedState();
  // A press shows without a transition, and so does a change that an override source brings while
  // the entity is inactive.
  if (_currentState == State::Pressed || !entity().activeInHierarchy()) {
    _states.SetInstant(_currentState);
  } else {
    _states.DoTransitionManualUpdate(_currentState);
  }
  _states.Update();
}

void UIButton::OnDisable() {
  _isPressed.Set(false);
  _isHovered.Set(false);
  // Makes OnPointerClick refuse clicks until the state is set again; the toggle is left as it is.
  _currentState = State::Disabled;
}

void UIButton::OnPointerClick(const PointerEvent&) {
  if (_currentState == State::Disabled) return;
  AppLocal<AllClicks>().Push(this);
  _onClick.Push();
}

}  // namespace Quillkit
