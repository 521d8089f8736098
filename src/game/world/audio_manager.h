#pragma once

#include <memory>
#include <vector>

#include "core/min_max.h"
#include "engine/scene/component.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"
#include "services/assets/bundle_cache.h"

namespace Engine {
class Camera;
}

namespace Vozira {

class AudioTracker;
class IGameCamera;

/// How a sound changes with its place in the view.
struct AudioTrackerSettings {
  void Describe(Fields& fields);

  MinMaxFloat audioPan{-0.4f, 0.4f};  ///< From the left edge to the right one.
  MinMaxFloat audioVolume{0.8f, 1};   ///< From the edges to the middle.
  float offScreenDistance = 0.3f;     ///< The share of the view's width, beyond an edge, over which it fades away.
};

/// How a sound is heard from where the camera is.
struct Hearing {
  float volumeFactor = 0;
  float pan = 0;
};

/// Makes the sounds of a game scene, and after the camera has moved gives those that play their volume and pan.
class AudioManager final : public Component, public IAudioManager {
 public:
  void Describe(Fields& fields) override;
  /// Loads every clip of the bundles, and keeps them while the scene lasts.
  void Initialize(BundleCache cache, IGameCamera& cameraController);
  void OnLateUpdate() override;

  /// A sound that nobody keeps plays to its end, and then takes the source that was added for it away.
  std::shared_ptr<IAudioTrackControl> CreateAudio(Transform& target, const AudioContainer& container,
                                                  const AudioOverrides& overrides = {}) override;

  /// Above and below the view all is silent. `range` is null for the usual one.
  Hearing Hear(Vector2 position, const IAudioRangeSettings* range) const;

 private:
  friend class AudioTracker;

  void AddToUpdateLoop(std::shared_ptr<AudioTracker> sound);

  AudioTrackerSettings _settings;

  Option<BundleCache> _cache;
  /// Kept loaded, so that no sound's first play reads and decodes its clip in the middle of play.
  std::vector<AssetRef<AudioClip>> _clips;
  Handle<Camera> _camera;
  std::vector<std::shared_ptr<AudioTracker>> _currentlyPlayingAudio;
};

}  // namespace Vozira
