/*
 * Binds a game scene's address, which must be filled and hold no "/", and the list of bundles it
 * requires.
 */
#include "game/flow/game_scene_settings.h"

#include "engine/content/fields.h"

namespace Vozira {

void GameSceneSettings::Describe(Fields& fields) {
  fields.Add("_sceneAddress", _sceneAddress.value)
      .NonEmpty()
      .Must([](const std::string& address) { return address.find('/') == std::string::npos; }, "have no \"/\"");
  fields.Add("_bundlesRequired", _bundlesRequired);
}

}  // namespace Vozira
