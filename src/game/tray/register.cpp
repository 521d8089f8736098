/*
 * Makes the tray's component types and its settings asset known to the type registry, the
 * components before the asset.
 */
#include "game/tray/register.h"

#include "engine/content/type_registry.h"
#include "game/tray/character_selection.h"

namespace Vozira {

void RegisterTray(TypeRegistry& types) {
  types.AddComponents<CharacterSelection, CharacterSelectionButton, CharacterSelectionTriggers,
                      CharacterSelectionWorldCanvasPart, ScrollViewEvents>();
  types.AddAssets<CharacterSelectionSettings>();
}

}  // namespace Vozira
