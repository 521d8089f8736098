/*
 * Defers making a sound until a caller asks for its track, then keeps it for later calls.
 */
#include "game/world/lazy_sound.h"

namespace Vozira {

LazySound::LazySound(IAudioManager& audio, Transform& target, AssetRef<AudioContainer> container)
    : _audio(&audio), _target(target), _container(std::move(container)) {}

IAudioTrackControl* LazySound::track() {
  // Emptied at the first call, so there is one attempt: if the target is gone by then, it stays
  // silent.
  const AssetRef<AudioContainer> container = std::exchange(_container, nullptr);
  if (container && _target) _track = _audio->CreateAudio(*_target, *container);
  return _track.get();
}

void LazySound::PlayOnce() {
  if (IAudioTrackControl* sound = track()) sound->PlayOnce();
}

}  // namespace Vozira
