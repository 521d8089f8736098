/*
 * Enters the reusable behaviours into the type registry, along with the save records of those that
 * have one and the components that go with them. Families of kinds that belong to one class are
 * added by that class's own static function at the end.
 */
#include "game/states/register_behaviours.h"

#include "game/save/record_registry.h"
#include "game/states/button_scroll.h"
#include "game/states/door.h"
#include "game/states/many_variants_property.h"
#include "game/states/music_speaker.h"
#include "game/states/restricted_draggable.h"
#include "game/states/tap_answer.h"
#include "game/states/timed_interactable.h"
#include "game/states/transmute_on_condition.h"

namespace Vozira {

void RegisterBehaviours(TypeRegistry& types) {
  types.Add<ISerializedInteractable, ClickDraggable, ToggleClickDraggable, MusicSpeaker, RestrictedDraggable,
            ManyVariantsProperty, TransmuteOnCondition, Door, ButtonScroll, TimedInteractable, TapAnswer>();
  AddSaveRecords<ToggleClickDraggable::SaveData, ManyVariantsProperty::SaveData, TransmuteOnCondition::SaveData,
                 Door::SaveData, ButtonScroll::SaveData, TimedInteractable::SaveData>(types);
  types.AddComponents<ManyVariantsPropertyForwarder, DoorForwarder, ButtonScrollForwarder, ButtonScrollPage>();
  // RestrictedDraggable holds its behaviour through this interface, so a new kind needs its entry
  // here.
  types.Add<IRestrictedDraggableBehaviour, RestrictedDraggableBehaviourEmpty, RestrictedDraggableHeightDisplay>();
  TransmuteOnCondition::RegisterConditions(types);
  IFrequency::RegisterKinds(types);
  SwitchAnimationStep::RegisterKinds(types);
}

}  // namespace Vozira
