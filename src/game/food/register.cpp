/*
 * Enters the types for food, burning, burners and freezing in the type registry with one call,
 * covering interactable properties, settings assets, a component, an action and the save records
 * that hold their state.
 */
#include "game/food/register.h"

#include "game/food/burnable.h"
#include "game/food/burner_control.h"
#include "game/food/food.h"
#include "game/food/food_settings.h"
#include "game/food/freezable.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterFood(TypeRegistry& types) {
  types.Add<ISerializedInteractable, Food, Burnable, BurnerControl, Freezable>();
  types.AddAssets<FoodSettings, BurnableSettings, FreezableSettings>();
  types.AddComponents<BurnerControlForwarder>();
  AddActions<ChangeBurnerControlSpeed>(types);
  AddSaveRecords<Food::SaveData, Burnable::SaveData, BurnerControl::SaveData, Freezable::SaveData>(types);
}

}  // namespace Vozira
