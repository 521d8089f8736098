#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "game/save/object_id.h"
#include "game/world/floor_position.h"

namespace Vozira {

/// A game scene in the bundles, and the bundles whose templates its save may spawn.
class GameSceneSettings final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const SceneAddress& sceneAddress() const { return _sceneAddress; }
  const std::vector<std::string>& bundlesRequired() const { return _bundlesRequired; }

 private:
  SceneAddress _sceneAddress;
  std::vector<std::string> _bundlesRequired;
};

/// A place at which to enter the game.
struct GameSceneArgs {
  AssetRef<GameSceneSettings> gameSceneSettings;
  int floor = 0;
  FloorPosition floorPosition;
};

}  // namespace Vozira
