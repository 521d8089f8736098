/*
 * Registers the shell's components by type, first the managers and overlays, then the docks and
 * the scale button. GuiImageBasedMovingDock is absent because it is abstract, and the fader
 * objects are absent because they are no components.
 */
#include "services/shell/register.h"

#include "services/shell/back_window.h"
#include "services/shell/button_docks.h"
#include "services/shell/collider_docks.h"
#include "services/shell/fader.h"
#include "services/shell/gui_scale_button.h"
#include "services/shell/image_docks.h"
#include "services/shell/loader.h"
#include "services/shell/splash_screen.h"
#include "services/shell/state_manager.h"

namespace Brimvale {

void RegisterShell(TypeRegistry& types) {
  types.AddComponents<BackManager, BackWindow, Fader, Loader, SplashScreen, StateManager, GuiElementsManager>();
  types.AddComponents<GuiButtonBaseDock, GuiButtonBasedTweenDock, GuiColliderBasedDock, GuiPhysicsBasedTweenDock,
                      GuiImageBasedDock, GuiImageBasedTweenDock, GuiImageBasedTweenDockWithResize,
                      GuiImageBasedAnchoredPositionDock, GuiScaleButton>();
}

}  // namespace Brimvale
