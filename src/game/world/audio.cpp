/*
 * Describes a sound's settings, draws its pitch, and puts off making a sound until it is first
 * asked for.
 */
#include "game/world/audio.h"

#include "core/random.h"
#include "engine/content/fields.h"

namespace Vozira {

void AudioContainer::Describe(Fields& fields) {
  fields.Add("_sound", _sound);
  fields.Add("_volume", _volume);
  fields.Add("_minPitch", _minPitch);
  fields.Add("_maxPitch", _maxPitch);
  fields.Add("_rangeSettings", _rangeSettings);
}

float AudioContainer::pitch() const { return Random::Range(_minPitch, _maxPitch); }

LazySound::LazySound(IAudioManager& audio, Transform& target, AssetRef<AudioContainer> container)
    : _audio(&audio), _target(target), _container(std::move(container)) {}

// The container is emptied before the attempt, so there is at most one. Later calls return the
// kept track, or null again if that attempt failed.
IAudioTrackControl* LazySound::track() {
  const AssetRef<AudioContainer> container = std::exchange(_container, nullptr);
  if (container && _target) _track = _audio->CreateAudio(*_target, *container);
  return _track.get();
}

void LazySound::PlayOnce() {
  if (IAudioTrackControl* sound = track()) sound->PlayOnce();
}

}  // namespace Vozira
