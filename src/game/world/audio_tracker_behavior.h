#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"

namespace Vozira {

/// One channel of sound at its entity: a new sound takes the place of the one before.
class AudioTrackerBehavior final : public Component {
 public:
  void Play(const AudioContainer& container, IAudioManager& audio, bool loop);
  void Stop();
  bool isPlaying() const;

 private:
  Handle<AudioSource> _audioSource;  ///< Added at the first `Play`.
  std::shared_ptr<IAudioTrackControl> _currentlyPlaying;
};

}  // namespace Vozira
