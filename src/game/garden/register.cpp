/*
 * Makes the garden's objects, its step asset and the objects' save records known to the type
 * registry, in a single call.
 */
#include "game/garden/register.h"

#include "game/garden/garden_plant.h"
#include "game/garden/garden_seed_bag.h"
#include "game/garden/garden_zone.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterGarden(TypeRegistry& types) {
  types.Add<InteractableObjectBase, GardenZone, GardenPlant, GardenSeedBag>();
  types.AddAssets<GardeningStep>();
  AddSaveRecords<GardenZone::SaveData, GardenPlant::SaveData, GardenSeedBag::SaveData>(types);
}

}  // namespace Vozira
