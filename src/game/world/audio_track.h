// Sound, as objects make it: one sound at one transform, and what makes it.
#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/scene/transform.h"
#include "game/world/audio_container.h"

namespace Engine {
class AudioSource;
}

namespace Vozira {

/// One sound at one transform. It can be played any number of times, and falls silent when its entity is gone.
class IAudioTrackControl {
 public:
  virtual ~IAudioTrackControl() = default;

  virtual void PlayOnce() = 0;
  virtual void PlayLoop() = 0;
  virtual void PauseAudio() = 0;
  virtual void StopAudio() = 0;
  /// Ends when it no longer plays.
  virtual Task<> WaitUntilSilent() = 0;
  /// Removes the audio source that was added for it.
  virtual void Dispose() = 0;
};

/// What a sound takes from elsewhere than its container.
struct AudioOverrides {
  std::shared_ptr<const IAudioRangeSettings> rangeSettings;
  AudioSource* existingSource = nullptr;
};

/// Makes the sounds of a game scene.
class IAudioManager {
 public:
  /// A sound that is not yet playing. Null when its clip cannot be loaded.
  virtual std::shared_ptr<IAudioTrackControl> CreateAudio(Transform& target, const AudioContainer& container,
                                                          const AudioOverrides& overrides = {}) = 0;

 protected:
  ~IAudioManager() = default;
};

}  // namespace Vozira
