/*
 * Adds the snapping components and their forwarders, the recipes asset and the holders' save
 * record to the registry it is given; it keeps no state of its own.
 */
#include "game/interaction/snap/register.h"

#include "game/interaction/snap/recipes.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/snap/stackable.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterSnapping(TypeRegistry& types) {
  types.AddComponents<SnapperForwarder, SnapperHolderForwarder>();
  types.Add<ISerializedInteractable, Snapper, SnapperHolder, Stackable>();
  types.AddAssets<RecipesSO>();
  AddSaveRecords<SnapperHolderBase::SaveData>(types);
}

}  // namespace Vozira
