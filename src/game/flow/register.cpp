/*
 * Enters the flow's components, assets and content rules in the type registry, so that they can be
 * known by type.
 */
#include "game/flow/register.h"

#include "engine/content/type_registry.h"
#include "game/flow/button_click_sound.h"
#include "game/flow/floor_fixer.h"
#include "game/flow/global_settings.h"
#include "game/flow/kinds_in_use.h"
#include "game/flow/loading_screen.h"
#include "game/flow/menu_floored_controller.h"
#include "game/flow/replay_rules.h"
#include "game/flow/save_rules.h"
#include "game/flow/zododidud_preloader.h"

namespace Vozira {

void RegisterFlow(TypeRegistry& types) {
  types.AddComponents<ZododidudPreloader, LoadingScreen, MenuFlooredController, FloorButton, ButtonClickSound,
                      GameController, FloorFixer>();
  types.AddAssets<GameSceneSettings, GlobalSettings>();
  // The first type is the base, `ContentRule`; those after it are the rules registered under it.
  types.Add<ContentRule, SaveRules, ReplayRules, KindsInUse>();
}

}  // namespace Vozira
