#include "game/devices/dispensers/spawner_behaviour.h"

#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"

namespace Vozira {

void SpawnerBehaviourBase::LayOut(const TemplateAddress& address) const {
  ObjectInit* object = objectSpawner().SpawnObject(address);
  if (!object) return;
  // Out from under the spawn point, with none of the dispenser's sway.
  Carrying::Detach(*object);
  if (!Vozira::LayOut(*object, false)) objectSpawner().AnswerAtItsLimit();
}

}  // namespace Vozira
