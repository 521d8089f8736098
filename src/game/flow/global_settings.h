#pragma once

#include "engine/content/asset.h"
#include "game/world/audio_manager.h"

namespace Vozira {

/// Settings that designers keep for the whole game.
class GlobalSettings final : public Asset {
 public:
  void Describe(Fields& fields) override;

 private:
  AudioTrackerSettings _audioSettings;
};

}  // namespace Vozira
