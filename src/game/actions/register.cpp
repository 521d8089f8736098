#include "game/actions/register.h"

#include "game/actions/audio_tracker_behavior_action.h"
#include "game/actions/clickable_part.h"

namespace Vozira {

void RegisterActions(TypeRegistry& types) {
  types.AddComponents<ClickablePart>();
  AddActions<AudioTrackerBehaviorAction, AudioTrackerBehaviorActionAt>(types);
  RegisterEffectActions(types);
}

}  // namespace Vozira
