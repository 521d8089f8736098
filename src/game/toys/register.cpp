/*
 * Adds the toys to the type registry, grouped by the base they are registered under, with
 * components and save records in calls of their own.
 */
#include "game/toys/register.h"

#include "game/save/record_registry.h"
#include "game/toys/ambient_sound.h"
#include "game/toys/ball_game.h"
#include "game/toys/basketball_hoop.h"
#include "game/toys/bee_hive.h"
#include "game/toys/football.h"
#include "game/toys/math_board.h"
#include "game/toys/remote_car.h"
#include "game/toys/snail_race.h"

namespace Vozira {

void RegisterToys(TypeRegistry& types) {
  types.Add<InteractableObjectBase, AmbientSound, BasketballGame, BeeHiveBuilding, Football, FootballGameController,
            FoosballGameController, MathBoard, RemoteCar, SnailRaceController>();
  types.AddComponents<BeeMovementController, FootballForwarder, SingleBee>();
  types.Add<ISerializedInteractable, Snail>();
  // A save record is a type apart from its toy, so adding the toy above does not register it.
  AddSaveRecords<Football::SaveData, RemoteCar::SaveData>(types);
}

}  // namespace Vozira
