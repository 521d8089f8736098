/*
 * Enters the types of the interaction code into the type registry that it is given: components,
 * then the other types and rules, then the save record of a surface. It keeps no state of its own.
 */
#include "game/interaction/register.h"

#include "game/interaction/animation_event_forwarder.h"
#include "game/interaction/drag/register.h"
#include "game/interaction/hand_held.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/interactions_manager.h"
#include "game/interaction/on_collision_enter_forwarder.h"
#include "game/interaction/placement/register.h"
#include "game/interaction/snap/register.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/surface.h"
#include "game/interaction/touch_rules.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/interaction/zone_entering.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterInteraction(TypeRegistry& types) {
  types.AddComponents<TriggerForwarder, AnimationEventForwarder, CharacterSelectionSurfaceCollider>();
  types.AddComponents<InteractionsManager, OnCollisionEnterForwarder>();
  types.Add<ISerializedInteractable, InteractionZone, ZoneEntering, Surface, HandHeld>();
  types.Add<ContentRule, TouchRules>();
  // A surface's saved state is a record type of its own, so it is registered apart from Surface.
  AddSaveRecords<Surface::SaveData>(types);
  // Dragging, snapping and placement each have a registrar that lists their types, so a new
  // placement animation belongs there and not here.
  RegisterDragging(types);
  RegisterSnapping(types);
  RegisterPlacementAnimations(types);
}

}  // namespace Vozira
