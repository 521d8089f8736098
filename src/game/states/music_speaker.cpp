/*
 * Steps through a ring of looks, each with an optional looping tune, and keeps one enabled at a
 * time. Loading and clicking share SetCurrentState, which wraps the index and does nothing for an
 * empty ring.
 */
#include "game/states/music_speaker.h"

#include "engine/content/fields.h"

namespace Vozira {

void MusicState::Describe(Fields& fields) {
  fields.Add("_stateToggle", _stateToggle);
  fields.Add("_maybeAudioContainer", _maybeAudioContainer);
}

void MusicState::Enable() {
  if (IAudioTrackControl* track = _music.track()) track->PlayLoop();
  _stateToggle.SetInstant(true);
}

void MusicState::Disable() {
  if (IAudioTrackControl* track = _music.track()) track->StopAudio();
  _stateToggle.SetInstant(false);
}

void MusicSpeaker::Describe(Fields& fields) {
  ClickDraggableBase::Describe(fields);
  fields.Add("_states", _states);
}

void MusicSpeaker::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ClickDraggableBase::PostLoad(commonArgs);
  // Each state needs its sound before SetCurrentState can enable or disable it.
  for (const auto& state : _states) Deref(state).Initialize(commonArgs.audioManager, GetTransform());
  SetCurrentState(0);
}

void MusicSpeaker::OnClickAction() { SetCurrentState(_currentState + 1); }

void MusicSpeaker::SetCurrentState(std::size_t index) {
  if (_states.empty()) return;
  // With three states, a click on the last asks for 3, which wraps to 0.
  _currentState = index % _states.size();
  for (std::size_t i = 0; i < _states.size(); ++i) {
    // The others go off first, so that two tunes never overlap.
    if (i != _currentState) _states[i]->Disable();
  }
  _states[_currentState]->Enable();
}

}  // namespace Vozira
