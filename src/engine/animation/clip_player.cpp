/*
 * Keeps a list of clip states and turns them into weighted samples for the mixer. Starting a clip
 * marks its state as playing and makes it `_current`; `Advance` then moves the times, shifts
 * weight towards `_current`, samples the pose and sends the events passed. `_current` points into
 * `_states`, a list, so adding clips leaves it valid, and removal has to clear it.
 */
#include "engine/animation/clip_player.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/fields.h"

namespace Engine {

template <>
struct FieldReader<ClipPlayer::NamedClip> {
  static void Read(const FieldValue& value, ClipPlayer::NamedClip& target) {
    value.Read(target.clip);
    if (!target.clip) value.Fail("expected a clip");
    target.name = value.key().empty() ? target.clip->name() : value.key();
  }
};

// Speed 0 is never spent. With a length of 2, a time of 2.1 is spent at speed 1 but not at speed
// -1, which needs 0 or less.
bool ClipState::isSpent() const {
  return !_clip->loops() && ((_speed > 0 && _time >= length()) || (_speed < 0 && _time <= 0));
}

void ClipState::Stop() {
  _isPlaying = false;
  _time = _weight = 0;
}

ClipState& ClipPlayer::defaultState() {
  if (_states.empty()) throw InvalidStateError(fmt::format("`{}` has no clip.", entity().path()));
  return _states.front();
}

ClipState* ClipPlayer::FindState(std::string_view name) {
  const auto found = std::ranges::find(_states, name, &ClipState::name);
  return found == _states.end() ? nullptr : &*found;
}

ClipState& ClipPlayer::AddClip(AssetRef<AnimationClip> clip, std::string name) {
  if (!clip) throw ArgumentError(fmt::format("The clip `{}` is missing.", name));
  ClipState* known = FindState(name);
  ClipState state(std::move(name), std::move(clip));
  // Assigning in place keeps the state's address and position, so `_current` stays valid and a
  // replaced default stays first.
  return known ? *known = std::move(state) : _states.emplace_back(std::move(state));
}

void ClipPlayer::RemoveClip(std::string_view name) {
  const ClipState* doomed = FindState(name);
  if (_current == doomed) _current = nullptr;
  _states.remove_if([doomed](const ClipState& state) { return &state == doomed; });
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
  ClipState* state = FindState(name);
  if (!state) return false;
  // Without this a clip set to its end would be spent again on the first step.
  if (!state->_isPlaying && state->isSpent()) state->SetNormalizedTime(state->_speed > 0 ? 0 : 1);
  // Asked before this state is marked as playing, so a first clip takes full weight at once
  // instead of fading in from nothing.
  _fadeSecondsLeft = hasPlayingClip() ? seconds : 0;
  state->_isPlaying = true;
  _current = state;
  if (_fadeSecondsLeft <= 0) Fade(1);
  Wake();
  return true;
}

void ClipPlayer::Play(const AssetRef<AnimationClip>& clip) {
  // Clips that are written in place have no name, and those of two folders may have the same.
  const ClipState* known = FindState(clip->name());
  // The same clip keeps its state and time; another clip under that name replaces it and starts
  // from 0.
  if (!known || known->clip() != clip) AddClip(clip, clip->name());
  Play(clip->name());
}

void ClipPlayer::Stop() {
  for (ClipState& state : _states) state.Stop();
}

bool ClipPlayer::isPlaying() const { return isActiveAndEnabled() && hasPlayingClip(); }

bool ClipPlayer::hasPlayingClip() const { return std::ranges::any_of(_states, &ClipState::isPlaying); }

void ClipPlayer::SetNormalizedTime(float share) {
  for (ClipState& state : _states) state.SetNormalizedTime(share);
  Sample();
}

void ClipPlayer::Sample() {
  const auto add = [this](const ClipState& state, float weight) {
    mixer().Add(entity(), state._clip, state._clip->TimeAfter(state._time), weight);
  };
  for (const ClipState& state : _states) add(state, state._weight);
  // Stopped states weigh 0, which the mixer skips, so the default clip has the layer to itself.
  if (!_states.empty() && !hasPlayingClip()) add(defaultState(), 1);
  mixer().CloseLayer();
  mixer().Apply();
}

bool ClipPlayer::Advance(float seconds) {
  if (!hasPlayingClip()) return false;
  for (ClipState& state : _states) {
    if (!state._isPlaying) continue;
    const double before = state._time;
    state._time += seconds * state._speed;
    // Only the current clip passes events. Once spent, its range ends at infinity, signed by the
    // speed.
    if (&state == _current) PassEvents(*state._clip, before, state.isSpent() ? state._speed * kInfinity : state._time);
  }
  // Taking a share of what is left makes the fade linear: with 0.4 s to go, steps of 0.1 s give
  // shares of 1/4 and then 1/3, so a weight of 0 becomes 0.25 and then 0.5.
  Fade(seconds < _fadeSecondsLeft ? seconds / _fadeSecondsLeft : 1);
  _fadeSecondsLeft -= seconds;

  // If `_current` was removed, the fade may have stopped the rest, and sampling would then show
  // the default clip.
  if (hasPlayingClip()) Sample();
  // Stopping rewinds, so it has to follow the sampling of the last pose.
  if (_current && _current->_weight == 1 && _current->isSpent()) _current->Stop();
  SendPassedEvents();
  return hasPlayingClip();
}

void ClipPlayer::Fade(float share) {
  for (ClipState& state : _states) {
    if (!state._isPlaying) continue;
    const float goal = &state == _current ? 1 : 0;
    // The goal is assigned exactly at the end, since `Advance` compares the weight with 1. Weights
    // that add up to 1 still do after a partial step.
    state._weight = share == 1 ? goal : Lerp(state._weight, goal, share);
    if (share == 1 && &state != _current) state.Stop();
  }
}

void ClipPlayer::Describe(Fields& fields) {
  fields.Add("clip", _defaultClip);
  fields.Add("clips", _listedClips);
  fields.Add("playOnEnable", _playsOnEnable);
  if (!fields.isLoading()) return;
  // Added before the listed clips so that it comes first, which is what makes it the default.
  if (_defaultClip) AddClip(_defaultClip, _defaultClip->name());
  for (const auto& [name, clip] : _listedClips) {
    if (clip) AddClip(clip, name);
  }
}

std::vector<CustomError> ClipPlayer::Validate() const {
  std::vector<CustomError> errors;
  for (const ClipState& state : _states) {
    std::ranges::move(PoseMixer::Check(entity(), *state._clip), std::back_inserter(errors));
  }
  return errors;
}

void ClipPlayer::OnEnable() {
  if (_playsOnEnable && !hasPlayingClip()) Play();
  Wake();
}

void ClipPlayer::OnDisable() {
  // If the entity is still active, only the player was disabled, and the states stay as they are
  // for `OnEnable` to resume.
  if (entity().activeInHierarchy()) return;
  ShowWhereItEnds();
  // A loop is what a thing does for as long as it is on or lit, so it goes on from where it stood once the entity is
  // back, as a lit lamp swings again when the view returns. A fade under way ends at once.
  if (_current && _current->_isPlaying && _current->_clip->loops()) {
    Fade(1);
    return;
  }
  Stop();
}

void ClipPlayer::ShowWhereItEnds() {
  // A clip held at a moment, as a two-state player holds one, is not on its way anywhere.
  if (!_current || !_current->_isPlaying || _current->_clip->loops() || _current->_speed == 0) return;
  _current->SetNormalizedTime(_current->_speed > 0 ? 1 : 0);
  // Full weight first, or the sample would still mix in the clip that was fading out.
  Fade(1);
  Sample();
}

}  // namespace Engine
