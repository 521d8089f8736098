/*
 * Once the bundle cache is there, adds an audio source to its own entity and starts it, with
 * volume and pitch set a single time.
 */
#include "game/world/audio_container_player.h"

#include "core/log.h"
#include "engine/async/task_bridges.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "services/assets/bundle_cache.h"

namespace Vozira {

void AudioContainerPlayer::Describe(Fields& fields) {
  fields.Add("_ambientAudio", _ambientAudio).Required();
  fields.Add("_loop", _loop);
}

void AudioContainerPlayer::OnEnable() {
  if (!_initialized) _loading.Start(lifetime(), AddSourceWhenLoaded());
}

Task<> AudioContainerPlayer::AddSourceWhenLoaded() {
  const Option<BundleCache> cache = co_await ToTask(BundleCache::bundleCacheFtr());
  if (!cache) {
    Log::Error(FormatText("AudioContainerPlayer: Can't find BundleCache for object {0}, sound file={1}.", name(),
                          _ambientAudio->name()));
    co_return;
  }
  // Set before the clip is loaded, so enabling the entity again neither adds a second source nor
  // retries a clip that failed. Without a cache it stays false, and the next OnEnable tries again.
  _initialized = true;
  const Option<AssetRef<AudioClip>> clip = cache->LoadAudioClip(_ambientAudio->sound().address());
  if (!clip) co_return;
  AudioSource& source = entity().AddComponent<AudioSource>();
  source.SetClip(*clip);
  source.SetVolume(_ambientAudio->volume());
  source.SetPitch(_ambientAudio->pitch());
  source.SetLoop(_loop);
  source.Play();
}

}  // namespace Vozira
