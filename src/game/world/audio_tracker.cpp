/*
 * Drives one audio source and keeps its volume and pan in step with the camera. Playing sets the
 * going-on flag and puts the tracker in its manager's update loop; pausing, stopping or a
 * one-shot's end clears the flag.
 */
#include "game/world/audio_tracker.h"

#include "engine/async/waits.h"
#include "engine/audio/audio_source.h"
#include "game/world/audio_manager.h"

namespace Vozira {

AudioTracker::AudioTracker(AudioManager& manager, AudioSource& source, bool ownsSource, float maxVolume,
                           std::shared_ptr<const IAudioRangeSettings> rangeSettings)
    : _manager(manager),
      _source(source),
      _ownsSource(ownsSource),
      _maxVolume(maxVolume),
      _rangeSettings(std::move(rangeSettings)) {}

void AudioTracker::Play(bool loop) {
  if (_source) _source->SetLoop(loop);
  ResumeAudio();
}

void AudioTracker::ResumeAudio() {
  if (!_source || !_manager) return;
  UpdateVolume();
  _source->Play();
  _isGoingOn = true;
  // `shared_from_this` needs the tracker to be owned by a `shared_ptr` already. The manager's
  // share keeps a sound alive that its maker has dropped.
  _manager->AddToUpdateLoop(shared_from_this());
}

void AudioTracker::PauseAudio() {
  _isGoingOn = false;
  if (_source) _source->Pause();
}

void AudioTracker::StopAudio() {
  _isGoingOn = false;
  if (_source) _source->Stop();
}

Task<> AudioTracker::WaitUntilSilent() {
  // Holds the source's handle rather than `this`, so the wait does not depend on the tracker's
  // life.
  return WaitWhile([source = _source] { return source && source->isPlaying(); });
}

void AudioTracker::Dispose() {
  if (_ownsSource && _source) _source->Destroy();
}

void AudioTracker::Update() {
  if (!isGoingOn()) return;
  if (_source->isPlaying()) {
    UpdateVolume();
  } else if (!_source->loop()) {
    _isGoingOn = false;
  } else if (_source->isActiveAndEnabled()) {
    UpdateVolume();
    _source->Play();
  }
}

void AudioTracker::UpdateVolume() const {
  const Hearing hearing = _manager->Hear(Vector2(_source->transform().position()), _rangeSettings.get());
  _source->SetVolume(hearing.volumeFactor * _maxVolume);
  _source->SetPan(hearing.pan);
}

}  // namespace Vozira
