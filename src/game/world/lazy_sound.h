#pragma once

#include <memory>

#include "engine/content/asset.h"
#include "engine/scene/transform.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"

namespace Vozira {

/// A sound that is made when it is first needed. A default one, or one without a container, is silent.
class LazySound {
 public:
  LazySound() = default;
  LazySound(IAudioManager& audio, Transform& target, AssetRef<AudioContainer> container);

  /// Null when it is silent.
  IAudioTrackControl* track();
  void PlayOnce();

 private:
  IAudioManager* _audio = nullptr;
  Handle<Transform> _target;
  AssetRef<AudioContainer> _container;  ///< Let go once the sound has been made.
  std::shared_ptr<IAudioTrackControl> _track;
};

}  // namespace Vozira
