#include "game/states/register.h"

#include "game/save/record_registry.h"
#include "game/states/animator_effects.h"
#include "game/states/clickable.h"
#include "game/states/toggle_clickable.h"

namespace Vozira {

void RegisterStates(TypeRegistry& types) {
  types.Add<ISerializedInteractable, Clickable, ToggleClickable>();
  types.Add<IClickable, Clickable, ToggleClickable>();
  AddSaveRecords<ToggleClickable::SaveData>(types);
  types.Add<ISerializedInteractable, AnimatorEffects>();
  types.Add<StateBehaviour, AnimationStateEffects>();
}

}  // namespace Vozira
