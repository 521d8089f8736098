/*
 * Spreads one call on a carrier over it and what is snapped to it, handing each object to the
 * virtual methods that take one.
 */
#include "game/world/culling.h"

#include "engine/scene/transform.h"
#include "game/objects/object_init.h"

namespace Vozira {

void ICullingManager::RegisterAllObjects(ObjectInit& object) {
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) RegisterObject(*each);
}

void ICullingManager::UnregisterAllObjectsOnItRecursively(ObjectInit& object, CullingRemoveReason reason) {
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) UnregisterObject(*each, reason);
}

void ICullingManager::PlaceAllToward(ObjectInit& object, const Engine::Transform& place) {
  // Carried objects head for the carrier's target x too, whatever their own offset from it.
  const float x = place.position().x;
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) PlaceToward(*each, x);
}

}  // namespace Vozira
