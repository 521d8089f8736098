#include "game/toys/register.h"

#include "game/save/record_registry.h"
#include "game/toys/math_board.h"
#include "game/toys/remote_car.h"
#include "game/toys/snail_race.h"

namespace Vozira {

void RegisterToys(TypeRegistry& types) {
  types.Add<InteractableObjectBase, MathBoard, RemoteCar, SnailRaceController>();
  types.Add<ISerializedInteractable, Snail>();
  AddSaveRecords<RemoteCar::SaveData>(types);
}

}  // namespace Vozira
