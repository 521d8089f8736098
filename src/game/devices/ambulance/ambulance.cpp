/*
 * Runs an ambulance that drives off and returns on its own when its conditions are met. Two
 * subscriptions made after loading do the work: one blocks the ambulance's doors while equipment
 * is in use, the other watches doors, bed, driver and waiting timer and starts a trip. A trip
 * plays the drive-away action, then the drive-in action, and then starts the timer that holds back
 * the next one. The trip flag and the timer flag together keep these automatic departures from
 * overlapping, so the order in which they change matters.
 */
#include "game/devices/ambulance/ambulance.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/drag/draggable.h"
#include "game/objects/object_group.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {

void AmbulanceController::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_characterHolder", _characterHolder);
  fields.Add("_driverSeat", _driverSeat).Required();
  fields.Add("_gasMaskSnapper", _gasMaskSnapper).Required();
  fields.Add("_gasMaskDraggable", _gasMaskDraggable).Required();
  fields.Add("_defibrillator", _defibrillator).Required();
  fields.Add("_driverDoor", _driverDoor).Required();
  fields.Add("_ambulanceDoor", _ambulanceDoor);
  fields.Add("_newPatientDelay", _newPatientDelay);
  fields.Add("_carDriveAwayAction", _carDriveAwayAction);
  fields.Add("_carDriveInAction", _carDriveInAction);
}

std::unique_ptr<ObjectInit> AmbulanceController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<AmbulanceInit>(*this, args);
}

AmbulanceInit::AmbulanceInit(AmbulanceController& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  _backing._characterHolder.Initialize(*this);
  _backing._ambulanceDoor.Initialize(*this);
  _driverSeat = _backing._driverSeat->GetProperty();
  _driverDoor = _backing._driverDoor->GetProperty();
  _backing._carDriveAwayAction.Initialize(*this);
  _backing._carDriveInAction.Initialize(*this);
}

void AmbulanceInit::OfferProperties(PropertyQuery& query) {
  query.Offer(static_cast<ICustomSnapperHolder&>(*this));
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._ambulanceDoor);
  query.Offer(static_cast<ITraveller&>(*this));
}

void AmbulanceInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  // Only the bed's occupant is restored here; the driver's seat has no entry in this record.
  _backing._characterHolder.SetStateFromSave(record.As<AmbulanceSaveData>().holderData, context);
}

SaveDataPtr AmbulanceInit::CreateSaveData() const {
  auto record = std::make_shared<AmbulanceSaveData>();
  record->holderData = _backing._characterHolder.CreateSaveData2();
  record->location = objectLocation();
  return record;
}

void AmbulanceInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  // Taken before FollowDeparture can start a trip, because ComeHomeForSave measures from this
  // point how far the ambulance has driven.
  _home = position();
  _backing._characterHolder.PostLoad(commonArgs);
  _backing._ambulanceDoor.PostLoad(commonArgs);
  FollowEquipment();
  FollowDeparture();
}

Option<std::vector<ClickableData>> AmbulanceInit::GetActiveClickableParts() {
  return _backing._ambulanceDoor.GetActiveClickableParts();
}

void AmbulanceInit::FollowEquipment() {
  IDraggable* defibrillator = _backing._defibrillator->GetProperty();
  IDraggable* gasMask = _backing._gasMaskDraggable->GetProperty();
  ICustomSnapper* gasMaskSnapper = _backing._gasMaskSnapper->GetProperty();
  // All three pieces are needed for the condition below; if one has no property, equipment leaves
  // the doors unblocked.
  if (!defibrillator || !gasMask || !gasMaskSnapper) return;
  Quillkit::RxValOps::ZipSubscribe(
      defibrillator->draggedCondition(), gasMask->draggedCondition(), gasMaskSnapper->snapToSomethingCondition(),
      tracker(),
      [this](const DraggedCondition& defibrillatorDragged, const DraggedCondition& gasMaskDragged,
             const SnappedToSomethingCondition& gasMaskSnapped) {
        // Any one of the three is enough: a gas mask that has been let go but is snapped to
        // something still counts as in use.
        const bool inUse = defibrillatorDragged.isDragged || gasMaskDragged.isDragged ||
                           static_cast<bool>(gasMaskSnapped.maybeSnapType);
        if (inUse) {
          _backing._ambulanceDoor.Disable(kDoorBlockingString);
        } else {
          _backing._ambulanceDoor.Enable(kDoorBlockingString);
        }
      });
}

void AmbulanceInit::FollowDeparture() {
  if (!_driverSeat || !_driverDoor) return;
  Quillkit::RxValOps::ZipSubscribe(
      _backing._ambulanceDoor.isAnyDoorOpened(), _backing._characterHolder.conditionSnappedCharacters(),
      _driverSeat->conditionSnappedCharacters(), _driverDoor->isAnyDoorOpened(), _isTimerRunning, tracker(),
      [this](const DoorIsOpenCondition& doors, const HasSnappedCharacterCondition& patient,
             const HasSnappedCharacterCondition& driver, const DoorIsOpenCondition& driverDoor, bool isWaiting) {
        // Whatever changes while it is away waits for the timer that ends the trip.
        if (_isTripRunning) return;
        // With the driver seated and the doors shut, a patient on the bed still holds the
        // ambulance back; once the patient is out and the doors are shut again, it leaves.
        if (!doors.isOpen && !patient.hasSnappedCharacters && driver.hasSnappedCharacters && !driverDoor.isOpen &&
            !isWaiting) {
          StartNewSequence();
        }
      });
}

void AmbulanceInit::StartNewSequence() { Spawn(lifetime(), Trip()); }

// The drive moves the group that holds the ambulance with its seat and doors, and whoever sits in them.
void AmbulanceInit::ComeHomeForSave() {
  if (!_isTripRunning) return;
  Transform& vehicle = IsInObjectGroup() ? IsInObjectGroup()->transform() : transform();
  // The group is shifted by the ambulance's own distance from home, since their origins may
  // differ. With home at x 10, the ambulance at 14 and the group at 20, the group goes to 16 and
  // carries the ambulance back to 10.
  vehicle.SetPosition(vehicle.position() + _home - position());
}

// Runs on the ambulance's own lifetime.
Task<> AmbulanceInit::Trip() {
  _isTripRunning = true;
  const ActionOptions options{.isImmediate = false, .needToWaitForPreviousRunToRunAgain = true};
  try {
    co_await _backing._carDriveAwayAction.InvokeAction(commonArgs(), options);
    co_await _backing._carDriveInAction.InvokeAction(commonArgs(), options);
  } catch (...) {
    // If either drive fails, the flag must still drop, or FollowDeparture would ignore every later
    // change. The timer is not started in that case.
    _isTripRunning = false;
    throw;
  }
  // The waiting flag goes up before the trip flag comes down, so there is no moment when both are
  // false and FollowDeparture could start a second trip.
  _isTimerRunning.Set(true);
  _isTripRunning = false;
  LookAtWhoCameBack();
  _timer.Start(lifetime(), RunTimer());
}

void AmbulanceInit::LookAtWhoCameBack() {
  for (SnapperHolder* holder : {&_backing._characterHolder, _driverSeat}) {
    if (!holder) continue;
    // Handles are collected first because KeepInSightWhereMoved may change the holder's members
    // during the walk; each handle is then tested again in case its object has gone.
    std::vector<Handle<ObjectInit>> sitting;
    for (ObjectInit* each : holder->GetMembers()) sitting.emplace_back(*each);
    for (const Handle<ObjectInit>& each : sitting) {
      if (each) holder->KeepInSightWhereMoved(*each);
    }
  }
}

Task<> AmbulanceInit::RunTimer() {
  co_await Delay(_backing._newPatientDelay);
  // FollowDeparture watches this flag too, so a driver who stayed seated, with an empty bed and
  // shut doors, can set off again without anyone touching the ambulance.
  _isTimerRunning.Set(false);
}

}  // namespace Vozira
