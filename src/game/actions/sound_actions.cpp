/*
 * Starts sounds through the run's audio manager and turns each into a task that lasts until its
 * track falls silent. PlaySound keeps one track and plays it again, while the other actions hand a
 * container and a place to an ActionVoice, which makes a new track each time it plays. The voice
 * holds its track and anchor between runs, so that the next run can cut them off.
 */
#include "game/actions/sound_actions.h"

#include "core/lists.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

Task<> PlayThrough(IAudioTrackControl* track) {
  if (!track) return {};
  track->PlayOnce();
  return track->WaitUntilSilent();
}

}  // namespace

void PlaySound::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_container", _container).Required();
  fields.Add("_audioTransform", _audioTransform).Required();
}

Task<> PlaySound::PlayAction(ActionRun run) {
  if (run.isImmediate || !_container) return {};
  // Filled even when the manager gives null, so a track is asked for once and not again at later
  // runs.
  if (!_audioTracker) _audioTracker = Some(run.commonArgs.audioManager.CreateAudio(*_audioTransform, *_container));
  return PlayThrough(_audioTracker->get());
}

Task<> ActionVoice::Play(AssetRef<AudioContainer> container, ActionTarget place, ActionRun run) {
  if (!container) co_return;
  // Comes after the test for a container, so a run without one leaves the sound before it playing.
  Silence();
  if (run.isImmediate) co_return;

  Handle<Entity> anchor;
  // A point has nothing to hang a track on, so an entity made there carries it until the sound
  // ends.
  if (!place.isTransform()) {
    anchor = Entity::Create("Sound", run.commonArgs.scene);
    anchor->transform().SetPosition(place.position());
  }
  _anchor = anchor;
  _track = run.commonArgs.audioManager.CreateAudio(anchor ? anchor->transform() : *place.transform(), *container);
  co_await PlayThrough(_track.get());
  // The local handle, not the member: while this run waited, a later one may have put its own
  // anchor there.
  if (anchor) anchor->Destroy();
}

void ActionVoice::Silence() {
  // Emptied as it is read, so a second call finds no track to stop.
  if (const auto track = std::exchange(_track, nullptr)) {
    track->StopAudio();
    track->Dispose();
  }
  if (_anchor) _anchor->Destroy();
}

void PlaySoundAt::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  fields.Add("_container", _container).Required();
  fields.Add("_copyPositionOnly", _copyPositionOnly);
}

void PlayRandomSoundAt::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  fields.Add("_containers", _containers).NonEmpty();
  fields.Add("_copyPositionOnly", _copyPositionOnly);
}

Task<> PlayRandomSoundAt::PlayAction(ActionRun run) {
  // Passing the position alone gives the voice a point, and passing the target itself lets the
  // sound follow a transform.
  return _voice.Play(RandomItem(_containers), _copyPositionOnly ? run.target->position() : *run.target, run);
}

void PlaySoundAtPosition::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_copyPositionFrom", _copyPositionFrom).Required();
  fields.Add("_container", _container).Required();
}

void PlayRandomSoundAtPosition::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_copyPositionFrom", _copyPositionFrom).Required();
  fields.Add("_containers", _containers).NonEmpty();
}

Task<> PlayRandomSoundAtPosition::PlayAction(ActionRun run) {
  return _voice.Play(RandomItem(_containers), _copyPositionFrom->position(), run);
}

}  // namespace Vozira
