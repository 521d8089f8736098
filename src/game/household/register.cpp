/*
 * Enters the household objects, their one data asset and their save records in the type registry.
 * The records added last belong to the same five types that the first call adds.
 */
#include "game/household/register.h"

#include "game/household/dirt.h"
#include "game/household/dirt_controller.h"
#include "game/household/lockable_door.h"
#include "game/household/washing_machine.h"
#include "game/household/wc_door.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterHousehold(TypeRegistry& types) {
  types.Add<InteractableObjectBase, LockableDoor, Dirt, DirtController, WashingMachine, WCDoor>();
  types.AddAssets<DirtControllerData>();
  AddSaveRecords<LockableDoor::SaveData, Dirt::SaveData, DirtController::SaveData, WashingMachine::SaveData,
                 WCDoor::SaveData>(types);
}

}  // namespace Vozira
