#include "game/household/register.h"

#include "game/household/dirt.h"
#include "game/household/lockable_door.h"
#include "game/household/washing_machine.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterHousehold(TypeRegistry& types) {
  types.Add<InteractableObjectBase, LockableDoor, Dirt, DirtController, WashingMachine>();
  types.AddAssets<DirtControllerData>();
  AddSaveRecords<LockableDoor::SaveData, Dirt::SaveData, DirtController::SaveData, WashingMachine::SaveData>(types);
}

}  // namespace Vozira
