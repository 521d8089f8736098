// Sound, as objects make it. How loud a sound is, and in which ear, follows from where its source stands in the view.
#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/scene/transform.h"
#include "services/contracts/bundle_asset_ref.h"

namespace Engine {
class AudioSource;
}

namespace Vozira {

/// Names a clip.
struct AudioClipRef : BundleAssetRef {
  using BundleAssetRef::BundleAssetRef;
};

/// Changes how far from the middle of the view a sound can be heard.
class IAudioRangeSettings {
 public:
  virtual ~IAudioRangeSettings() = default;

  virtual void Describe(Fields& fields) = 0;
};

/// A sound as designers set it up.
class AudioContainer final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const AudioClipRef& sound() const { return _sound; }
  float volume() const { return _volume; }
  /// A new random one each time.
  float pitch() const;
  /// Null for the usual range.
  const std::shared_ptr<const IAudioRangeSettings>& rangeSettings() const { return _rangeSettings; }

 private:
  AudioClipRef _sound;
  float _volume = 1;
  float _minPitch = 1;
  float _maxPitch = 1;
  std::shared_ptr<const IAudioRangeSettings> _rangeSettings;
};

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
