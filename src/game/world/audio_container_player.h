#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "game/world/audio_container.h"

namespace Vozira {

/// Plays music or another ambient sound while its entity is on, equally loud wherever the camera is. It waits for the
/// bundles, and needs no game scene.
class AudioContainerPlayer final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;

 private:
  Task<> AddSourceWhenLoaded();

  AssetRef<AudioContainer> _ambientAudio;
  bool _loop = false;

  bool _initialized = false;
  TaskSlot _loading;
};

}  // namespace Vozira
