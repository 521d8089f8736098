/*
 * Turns one touch into both making and grabbing: a random entry is spawned and at once offered to
 * the touching finger to pick up.
 */
#include "game/devices/dispensers/click_and_drag.h"

#include "core/lists.h"
#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/traits.h"

namespace Vozira {

void ClickAndDrag::Describe(Fields& fields) { fields.Add("_objectsToSpawn", _objectsToSpawn); }

Option<TouchResult> ClickAndDrag::GetActiveDraggablePart(const Ray& ray) {
  if (_objectsToSpawn.empty()) {
    Log::Error(FormatText("Dispenser `{}` has nothing to hand out.", init().entity().path()));
    return None;
  }
  ObjectInit* object = objectSpawner().SpawnObject(RandomItem(_objectsToSpawn).address());
  // Null, for one, when the spawner is at its limit; ObjectSpawnerInit then consumes the touch in
  // place of this None.
  if (!object) return None;
  if (auto* draggable = object->GetProperty<IDraggable>()) draggable->TryToPickUp(ray, true);
  if (auto* wire = object->GetProperty<IWireElement>()) wire->Touching(true);
  return TouchResult{object, TouchResolveType::Drag};
}

}  // namespace Vozira
