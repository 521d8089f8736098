#include "game/world/culling.h"

#include "game/objects/object_init.h"

namespace Vozira {

void ICullingManager::RegisterAllObjects(ObjectInit& object) {
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) RegisterObject(*each);
}

void ICullingManager::UnregisterAllObjectsOnItRecursively(ObjectInit& object, CullingRemoveReason reason) {
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) UnregisterObject(*each, reason);
}

}  // namespace Vozira
