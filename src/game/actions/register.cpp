/*
 * Registers the action types of this folder, grouped by what they act on, and ends by calling
 * `RegisterEffectActions` for the rest. A caller therefore needs only this one function. A new
 * kind of action has to be added to one of the two lists before content can name it.
 */
#include "game/actions/register.h"

#include "game/actions/audio_tracker_behavior_action.h"
#include "game/actions/basic_actions.h"
#include "game/actions/change_doors_state.h"
#include "game/actions/clickable_part.h"
#include "game/actions/holder_actions.h"
#include "game/actions/navigation_actions.h"
#include "game/actions/progress_actions.h"
#include "game/actions/replace_actions.h"
#include "game/actions/spawn_actions.h"
#include "game/actions/switch_actions.h"
#include "game/actions/teleport_actions.h"
#include "game/actions/toggle_actions.h"
#include "game/actions/turn_snapped_item_into_liquid.h"

namespace Vozira {

void RegisterActions(TypeRegistry& types) {
  // A component and not an action, so it is registered by another call than the lists below.
  types.AddComponents<ClickablePart>();
  AddActions<LogMessage, ChangeText, TriggeredDelay, EnablerDisablerAction, ToggleInteraction>(types);
  AddActions<SpawnObjectAt, SpawnObjectAtTransform, SpawnObjectsAtTransform, ReplaceObject, DestroyObject>(types);
  AddActions<ChangeToggleClickableState, ToggleToggleClickableState, EnableDisableToggleClickable>(types);
  AddActions<TeleportHolderToOtherHolder, TeleportHolderRefToOtherHolder, TeleportToHolder>(types);
  AddActions<SpawnObjectAndSnap, SnapToSnapperHolder, UnsnapFromHolder, EnableDisablePropertiesInSnappedObjects>(types);
  AddActions<ScrollToPage, MoveCamera, OpenOrCloseCharacterSelection, ChangeDoorsState>(types);
  AddActions<CompleteTutorial, CompleteTutorialAsset, ShowRateAndReviewPopup, TurnSnappedItemIntoLiquid>(types);
  AddActions<AudioTrackerBehaviorAction, AudioTrackerBehaviorActionAt>(types);
  // Calling this separately as well would register the effect kinds twice.
  RegisterEffectActions(types);
}

}  // namespace Vozira
