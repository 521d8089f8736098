#pragma once

#include <memory>

#include "game/objects/object_init.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"

namespace Vozira {

/// A sound that loops for as long as its room is loaded, such as birdsong, louder as its place comes into view.
class AmbientSound final : public InteractableObjectBase {
 public:
  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class AmbientSoundInit;

  AssetRef<AudioContainer> _ambientAudio;
  Handle<Transform> _audioTransform;
  /// In place of the container's own, when given.
  std::shared_ptr<const IAudioRangeSettings> _rangeSettings;
};

/// Starts its sound as it is built, and leaves it to the audio manager from then on.
class AmbientSoundInit final : public ObjectInit {
 public:
  AmbientSoundInit(const AmbientSound& sound, const ObjectInitArgs& args);

  /// Null when the clip could not be loaded.
  IAudioTrackControl* track() const { return _track.get(); }

 private:
  std::shared_ptr<IAudioTrackControl> _track;
};

}  // namespace Vozira
