/*
 * Enters the liquid types in the registry, each under the base or kind it is looked up by, and
 * then the save records of the container and the machine.
 */
#include "game/liquids/register.h"

#include "game/liquids/liquid_container.h"
#include "game/liquids/liquid_machine.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterLiquids(TypeRegistry& types) {
  types.Add<ISerializedInteractable, LiquidContainer>();
  types.AddComponents<LiquidContainerForwarder>();
  types.Add<ILiquidFill, EmptyLiquidFill, ShaderLiquidFill, AnimationLiquidFill, ShaderLiquidFillV2>();
  types.AddAssets<FloatersInLiquidTypeSettings>();
  types.Add<InteractableObjectBase, LiquidMachine>();
  AddSaveRecords<LiquidContainer::SaveData, LiquidMachine::SaveData>(types);
}

}  // namespace Vozira
