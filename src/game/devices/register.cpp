/*
 * Enters the device types in a type registry: plain components, implementations under the base
 * type they are registered for, and save records. One public function calls a helper for each
 * family of devices, and the lab brings a register function of its own. The helpers share no state
 * but the registry that is passed through them, and none looks up what another has entered.
 */
#include "game/devices/register.h"

#include "game/devices/ambulance/ambulance.h"
#include "game/devices/camera/photo_camera.h"
#include "game/devices/clinic/adjustable_chair.h"
#include "game/devices/clinic/drip_holder.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/devices/clinic/scales.h"
#include "game/devices/clinic/testing_machine.h"
#include "game/devices/clinic/treadmill.h"
#include "game/devices/clinic/ultrasound.h"
#include "game/devices/consumer/object_consumer.h"
#include "game/devices/conveyor/conveyor_belt.h"
#include "game/devices/dispensers/click_and_spawn.h"
#include "game/devices/dispensers/object_spawner.h"
#include "game/devices/dispensers/select_and_spawn.h"
#include "game/devices/drawing/drawing_board.h"
#include "game/devices/lab/register.h"
#include "game/devices/office/coat_hanger.h"
#include "game/devices/office/following_arm.h"
#include "game/devices/office/laptop_and_chair.h"
#include "game/devices/office/wall_clock.h"
#include "game/devices/printer/displayed_number.h"
#include "game/devices/printer/item_spawner.h"
#include "game/devices/printer/object_printer.h"
#include "game/devices/stage/stage_controller.h"
#include "game/interaction/drag/draggable.h"
#include "game/save/record_registry.h"

namespace Vozira {
namespace {

void RegisterDispensers(TypeRegistry& types) {
  types.AddComponents<ClickableSpawnerPair, ObjectsDisplay>();
  types.Add<InteractableObjectBase, ObjectSpawner>();
  types.Add<SpawnerBehaviourBase, ClickAndDrag, ClickAndSpawn, SelectAndSpawn>();
  // A save record is entered by a call of its own, since adding the object's type names only the
  // type.
  AddSaveRecords<ObjectSpawner::SaveData>(types);
}

void RegisterStage(TypeRegistry& types) {
  // The states of a stage are components while the stage itself is an interactable object, so they
  // are entered by different calls.
  types.AddComponents<TweenState, MoveTransformState, EnableDisableState>();
  types.Add<InteractableObjectBase, StageController>();
  AddSaveRecords<StageController::SaveData>(types);
}

void RegisterClinic(TypeRegistry& types) {
  types.AddComponents<AdjustableChairForwarder, RobotPath, TextureMovingUV>();
  types.Add<InteractableObjectBase, AdjustableChair, DripHolder, MovingRobot, Scales, TestingMachine, Treadmill,
            Ultrasound, WeighingScale>();
  types.Add<ITestingProcess, TestingProcessVirus>();
  types.Add<MovingRobotFunction, MovingRobotFollow, MovingRobotCleaning, MovingRobotDefibrillator, MovingRobotGasMask,
            MovingRobotMusicPlayer, MovingRobotClothingHandler, MovingRobotIdle>();
  // Six of the eight interactable objects above have their record entered here; Ultrasound and
  // WeighingScale add none.
  AddSaveRecords<AdjustableChair::SaveData, DripHolder::SaveData, MovingRobot::SaveData, Scales::SaveData,
                 TestingMachine::SaveData, Treadmill::SaveData>(types);
}

void RegisterConsumers(TypeRegistry& types) {
  types.Add<InteractableObjectBase, ObjectConsumer>();
  AddSaveRecords<ObjectConsumer::SaveData>(types);
}

void RegisterPrinters(TypeRegistry& types) {
  types.Add<InteractableObjectBase, ObjectPrinter, PremiumItemSpawner>();
  // A printer holds its action through this base, so the choices stand under it, among them the
  // empty one that a printer starts out with.
  types.Add<IAfterPrintingAction, AfterPrintingActionEmpty, AfterPrintingSetNumber, AfterPrintingChangeText>();
  types.Add<ISerializedInteractable, DisplayedNumber>();
  // The records of the printer and the premium spawner come from one template and differ by its
  // SaveDataType argument, so each instance is entered by itself.
  AddSaveRecords<ObjectPrinter::SaveData, PremiumItemSpawner::SaveData, DisplayedNumber::SaveData>(types);
}

void RegisterCamera(TypeRegistry& types) {
  types.Add<InteractableObjectBase, PhotoCameraPhoto, PhotoCamera>();
  AddSaveRecords<PhotoCamera::SaveData, PhotoCameraPhoto::SaveData>(types);
}

// This family enters its types without any save records.
void RegisterDrawing(TypeRegistry& types) {
  types.Add<InteractableObjectBase, DrawingBoard>();
  types.Add<ISerializedInteractable, DrawingTool>();
}

void RegisterGadgets(TypeRegistry& types) {
  // The wall clock has no state to save: it reads the time anew when it starts.
  types.AddComponents<DraggableForwarder, Clock>();
  types.Add<InteractableObjectBase, AmbulanceController, LaptopAndChair>();
  types.Add<ISerializedInteractable, ConveyorBelt, CoatHanger, FollowingArm>();
  AddSaveRecords<AmbulanceController::SaveData, LaptopAndChair::SaveData>(types);
}

}  // namespace

void RegisterDevices(TypeRegistry& types) {
  RegisterDispensers(types);
  RegisterStage(types);
  RegisterClinic(types);
  RegisterConsumers(types);
  RegisterPrinters(types);
  RegisterCamera(types);
  RegisterDrawing(types);
  // Declared in the lab's own register header, not among the helpers above.
  RegisterLab(types);
  RegisterGadgets(types);
}

}  // namespace Vozira
