/*
 * Enters the state classes, their save records and two components into the type registry, the
 * classes under the interfaces they serve. Requirements and the families of state kinds have
 * registration functions of their own, which RegisterStates calls last.
 */
#include "game/states/register.h"

#include "game/save/record_registry.h"
#include "game/states/animator_effects.h"
#include "game/states/clickable.h"
#include "game/states/clickable_part_door.h"
#include "game/states/color_changer.h"
#include "game/states/color_source.h"
#include "game/states/kinds/register.h"
#include "game/states/object_state_controller.h"
#include "game/states/overlay_sprites.h"
#include "game/states/toggle_clickable.h"
#include "game/states/toggle_clickable_forwarder.h"

namespace Vozira {

void RegisterStates(TypeRegistry& types) {
  types.Add<ISerializedInteractable, Clickable, ToggleClickable>();
  types.Add<IClickable, Clickable, ToggleClickable>();
  AddSaveRecords<ToggleClickable::SaveData>(types);
  types.Add<ISerializedInteractable, AnimatorEffects>();
  types.Add<StateBehaviour, AnimationStateEffects>();
  types.AddComponents<ToggleClickableForwarder, ClickablePartDoor>();

  types.Add<ISerializedInteractable, ObjectStateController, OverlaySprites, ColorChanger, ColorSource>();
  // ColorSource is added above but has no record here; a property that gains a SaveData needs its
  // entry in this call too.
  AddSaveRecords<ObjectStateController::SaveData, OverlaySprites::SaveData, ColorChanger::SaveData>(types);
  RegisterRequirements(types);
  RegisterShapeStates(types);
  RegisterMotionStates(types);
  RegisterSoundStates(types);
  RegisterOverTimeStates(types);
  RegisterActionState(types);
}

}  // namespace Vozira
