#include "game/household/register.h"

#include "game/household/lockable_door.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterHousehold(TypeRegistry& types) {
  types.Add<InteractableObjectBase, LockableDoor>();
  AddSaveRecords<LockableDoor::SaveData>(types);
}

}  // namespace Vozira
