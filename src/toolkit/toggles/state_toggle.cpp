/*
 * Moves a set of elements to a numbered state over a duration. StartTransition runs a ticker that
 * calls Update each frame; after StartManualTransition the caller does that until Update returns
 * false. `_startedAt` is empty when nothing runs, and `_target` must be set before UpdateNested
 * reads it.
 */
#include "toolkit/toggles/state_toggle.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/runtime.h"

namespace Quillkit {

void StateToggleBase::Describe(Fields& fields) {
  fields.Add("_duration", _duration).NotNegative();
  fields.Add("_elements", _elements);
}

void StateToggleBase::StartTransition(int index, const ITracker& tracker) {
  if (!StartManualTransition(index)) return;
  UpdateNested(_duration == 0 ? 1 : 0);
  if (_startedAt.isNone()) return;
  _tickerTracking = tracker.TrackUntilEnded(Subscription([this] { _ticker.Cancel(); }));
  _ticker.Start(AppLifetime(), Tick());
}

bool StateToggleBase::StartManualTransition(int index) {
  if (_target == Some(index)) return false;
  StopTicker();
  _target = index;
  _startedAt = Time::time();
  for (const auto& element : _elements) element->RegisterTransitionStart();
  Update();
  return true;
}

void StateToggleBase::ShowAtOnce(int index) {
  StopTicker();
  // Emptying `_startedAt` makes later calls to Update do nothing.
  const bool wasRunning = _startedAt.Take().isSome();
  const bool isNewTarget = std::exchange(_target, index) != Some(index);
  if (wasRunning) UpdateNested(1);
  if (isNewTarget) UpdateNested(1);
}

bool StateToggleBase::Update() {
  if (_startedAt.isNone()) return false;
  const bool isOver = Time::time() >= *_startedAt + _duration;
  // With a duration of 2, half a second gives 0.25. A duration of 0 is over at once, so it never
  // divides.
  const float percentage = isOver ? 1 : Clamp01((Time::time() - *_startedAt) / _duration);
  // Cleared before the elements are told, so a transition started from within their Update isn't
  // wiped out.
  if (isOver) _startedAt = None;
  UpdateNested(percentage);
  return _startedAt.isSome();
}

Task<> StateToggleBase::Tick() {
  do {
    // The wait comes first because StartManualTransition has already updated in this frame.
    co_await WaitForNextFrame(Phase::Routines);
  } while (Update());
}

void StateToggleBase::StopTicker() { _tickerTracking.Unsubscribe(); }

void StateToggleBase::UpdateNested(float percentage) {
  for (const auto& element : _elements) element->Update(percentage, *_target);
}

void StateToggleString::Describe(Fields& fields) {
  StateToggleBase::Describe(fields);
  fields.Add("_variants", _variants);
}

int StateToggleString::SerializedIndex(std::string_view name) const {
  const auto found = std::ranges::find(_variants, name);
  // Of equal names the first wins, and an unknown one gives -1.
  return found == _variants.end() ? -1 : static_cast<int>(found - _variants.begin());
}

}  // namespace Quillkit
