/*
 * Plays one sound at a time through a single source that its sounds share. The old sound is
 * stopped before the new one is made, as both would drive the same source.
 */
#include "game/world/audio_tracker_behavior.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/entity.h"

namespace Vozira {

void AudioTrackerBehavior::Play(const AudioContainer& container, IAudioManager& audio, bool loop) {
  Stop();
  if (!_audioSource) _audioSource = entity().AddComponent<AudioSource>();
  _currentlyPlaying =
      audio.CreateAudio(transform(), container, {.rangeSettings = nullptr, .existingSource = _audioSource.get()});
  // The old sound is already stopped, so a failed load leaves silence.
  if (!_currentlyPlaying) return;
  if (loop) {
    _currentlyPlaying->PlayLoop();
  } else {
    _currentlyPlaying->PlayOnce();
  }
}

void AudioTrackerBehavior::Stop() {
  if (const auto sound = std::exchange(_currentlyPlaying, nullptr)) sound->StopAudio();
}

bool AudioTrackerBehavior::isPlaying() const { return _audioSource && _audioSource->isPlaying(); }

}  // namespace Vozira
