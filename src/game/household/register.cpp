#include "game/household/register.h"

#include "game/household/dirt.h"
#include "game/household/lockable_door.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterHousehold(TypeRegistry& types) {
  types.Add<InteractableObjectBase, LockableDoor, Dirt, DirtController>();
  types.AddAssets<DirtControllerData>();
  AddSaveRecords<LockableDoor::SaveData, Dirt::SaveData, DirtController::SaveData>(types);
}

}  // namespace Vozira
