/*
 * Carries out the list steps that drive placement animations, clips and animators, and checks some
 * of their content beforehand. In each step `Describe` binds the fields and `PlayAction` acts when
 * the list reaches it. The task that `PlayAction` returns decides how long the list is held: the
 * two clip steps can return a wait on their player, the others return an empty task that holds up
 * nothing. The two-state step plays its sounds only if `Initialize` has run first, since that
 * attaches them to the clip.
 */
#include "game/actions/animation_actions.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/world/audio_track.h"

namespace Vozira {
namespace {

// Polls through a handle held by value, so a player that is destroyed meanwhile ends the wait
// instead of being read.
Task<> WaitWhilePlaying(Handle<ClipPlayer> player, Phase phase) {
  return WaitWhile([player] { return player && player->isPlaying(); }, phase);
}

// Looks at the default state alone. A player without states is answered before `defaultState()` is
// asked, and counts as not looping.
bool Loops(ClipPlayer& player) { return !player.states().empty() && player.defaultState().clip()->loops(); }

/// Plays a sound at a transform at each call, on one track that the first call makes.
class SoundAt {
 public:
  SoundAt(IAudioManager& audio, Transform& place, AssetRef<AudioContainer> sound)
      : _audio(&audio), _place(place), _sound(std::move(sound)) {}

  // The transform is needed only until the track exists. If it is gone before the first call,
  // nothing plays and no track is made.
  void operator()() {
    if (!_track && _place) _track = _audio->CreateAudio(*_place, *_sound);
    if (_track) _track->PlayOnce();
  }

 private:
  IAudioManager* _audio;  ///< The scene's, which outlives its objects.
  Handle<Transform> _place;
  AssetRef<AudioContainer> _sound;
  std::shared_ptr<IAudioTrackControl> _track;
};

}  // namespace

void RunIAnimation::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_animation", _animation).Required();
  fields.Add("_transform", _transform).Required();
}

Task<> RunIAnimation::PlayAction(ActionRun run) {
  Deref(_animation.get()).Animate(*_transform, run.isImmediate, Vector3(0));
  return {};
}

void AnimationAction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_animation", _animation).Required();
  fields.Add("_action", _action);
}

std::vector<CustomError> AnimationAction::Validate() const {
  // Only playing can go on for ever: a looping clip in a non-skippable step is an error with
  // `RewindToStartAndPlay`, but passes with the two stopping actions.
  return ActionRules::CheckEnds(isNonSkippable(), _action == Action::RewindToStartAndPlay && Loops(*_animation));
}

Task<> AnimationAction::PlayAction(ActionRun run) {
  if (_action == Action::RewindToStartAndPlay && !run.isImmediate) {
    _animation->Rewind();
    _animation->Play();
  } else {
    _animation->Stop();
    // Normalized time is 0 at the start and 1 at the end. An immediate `RewindToStartAndPlay`
    // comes here too and, not being `StopAndRewindStart`, gets 1.
    _animation->SetNormalizedTime(_action == Action::StopAndRewindStart ? 0 : 1);
  }
  return WaitWhilePlaying(_animation, Phase::Update);
}

void TriggeredAnimation::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("animation", _animation).Required();
}

std::vector<CustomError> TriggeredAnimation::Validate() const {
  return ActionRules::CheckEnds(isNonSkippable(), Loops(*_animation));
}

Task<> TriggeredAnimation::PlayAction(ActionRun) {
  _animation->Play();
  // If `Play` started nothing there is nothing to wait for, and the list goes on without waiting
  // for an end of frame.
  return _animation->isPlaying() ? WaitWhilePlaying(_animation, Phase::EndOfFrame) : Task<>();
}

void TriggeredTwoStateAnimation::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_animation", _animation).Required();
  fields.Add("_openingSound", _openingSound);
  fields.Add("_closingSound", _closingSound);
  fields.Add("_soundShare", _soundShare)
      .Must([](float share) { return share > 0 && share < 1; }, "lie between 0 and 1");
}

void TriggeredTwoStateAnimation::Initialize(IAudioManager& audio) {
  // `exchange` hands back the old flag: the first call gets false and goes on, a later one gets
  // true and leaves.
  if (std::exchange(_hasSoundEvents, true)) return;
  Transform& place = _animation->transform();
  if (_openingSound) _animation->AddEvent({true, _soundShare, SoundAt(audio, place, _openingSound)});
  if (_closingSound) _animation->AddEvent({false, _soundShare, SoundAt(audio, place, _closingSound)});
}

Task<> TriggeredTwoStateAnimation::PlayAction(ActionRun run) {
  _animation->Play(!_animation->GetLastState(), run.isImmediate);
  return {};
}

void TriggeredAnimatorParameter::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_animator", _animator).Required();
  fields.Add("_parameterName", _parameterName);
  fields.Add("_boolValue", _boolValue);
  fields.Add("_floatValue", _floatValue);
  fields.Add("_intValue", _intValue);
}

std::vector<std::string> TriggeredAnimatorParameter::GetAnimations() const {
  std::vector<std::string> names;
  for (const AnimatorParameter& parameter : _animator->parameters()) names.push_back(parameter.name);
  return names;
}

std::vector<CustomError> TriggeredAnimatorParameter::Validate() const {
  // A failure while the animator is read is reported as an error of this action instead of leaving
  // `Validate` as an exception.
  try {
    if (std::ranges::count(GetAnimations(), _parameterName) != 0) return {};
    return {CustomErrorWithRef(FormatText("No such animator param `{}`", _parameterName), _animator->entity())};
  } catch (const std::exception& failure) {
    return {{FormatText("Error while validating animator param `{}`: {}", _parameterName, failure.what())}};
  }
}

Task<> TriggeredAnimatorParameter::PlayAction(ActionRun) {
  const AnimatorParameter* parameter = _animator->FindParameter(_parameterName);
  // The animator's own type for the name picks the value: for an Int parameter with `_intValue` 3
  // only `SetInt` is called, and the other two fields are ignored. A name that the animator lacks
  // is treated as a trigger.
  switch (parameter ? parameter->type : AnimatorParameterType::Trigger) {
    case AnimatorParameterType::Bool: _animator->SetBool(_parameterName, _boolValue); break;
    case AnimatorParameterType::Float: _animator->SetFloat(_parameterName, _floatValue); break;
    case AnimatorParameterType::Int: _animator->SetInt(_parameterName, _intValue); break;
    case AnimatorParameterType::Trigger: _animator->SetTrigger(_parameterName); break;
  }
  return {};
}

}  // namespace Vozira
