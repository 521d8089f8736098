/*
 * Tells the type registry about the world's types in one call. Components such as the HUD, floors,
 * audio players, camera controller and joystick go through AddComponents, while audio containers
 * and camera settings are added as assets. The audio range settings go through plain Add, the
 * interface named ahead of the other two.
 */
#include "game/world/register.h"

#include "game/world/audio_container_player.h"
#include "game/world/audio_manager.h"
#include "game/world/audio_range.h"
#include "game/world/audio_tracker_behavior.h"
#include "game/world/camera_action_manager.h"
#include "game/world/camera_controller.h"
#include "game/world/elevator.h"
#include "game/world/floor_manager.h"
#include "game/world/full_screen_world_canvas.h"
#include "game/world/joystick.h"
#include "game/world/ui_manager.h"
#include "game/world/ui_overlay_effect.h"

namespace Vozira {

void RegisterWorld(TypeRegistry& types) {
  types.AddComponents<UIManager, UIOverlayEffect>();
  types.AddAssets<AudioContainer, CameraSettings>();
  types.Add<IAudioRangeSettings, AudioRangeDistance, AudioRangeMultiplier>();
  types.AddComponents<AudioManager, AudioTrackerBehavior, AudioContainerPlayer>();
  types.AddComponents<Floor, FloorManager, Elevator, CameraController, CameraActionManager, FullScreenWorldCanvas>();
  types.AddComponents<Joystick>();
}

}  // namespace Vozira
