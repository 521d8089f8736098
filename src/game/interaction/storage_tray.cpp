/*
 * Judges from an object's properties alone, changing nothing, whether it may go into the tray; the
 * wire test and the leave-the-house test can also be asked separately.
 */
#include "game/interaction/storage_tray.h"

#include "game/interaction/carrying.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/object_init.h"

namespace Vozira {

bool CanBePlacedIntoCharacterSelection(const ObjectInit& object) { return !object.HasProperty<IWireElement>(); }

bool MayLeaveTheHouse(const ObjectInit& object) {
  return Carrying::OwnDraggable(object) != nullptr || object.objectLocation().AsSpawnable() != nullptr;
}

bool MayGoIntoTheTray(const ObjectInit& object) {
  return CanBePlacedIntoCharacterSelection(object) && MayLeaveTheHouse(object);
}

}  // namespace Vozira
