#include "game/interaction/register.h"

#include "game/interaction/animation_event_forwarder.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"

namespace Vozira {

void RegisterInteraction(TypeRegistry& types) {
  types.AddComponents<TriggerForwarder, AnimationEventForwarder, CharacterSelectionSurfaceCollider>();
}

}  // namespace Vozira
