#pragma once

#include <memory>

#include "engine/async/task.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/snap/forwarding_snapper_holder.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/object_init.h"
#include "game/states/door.h"
#include "reactive/rx_ref.h"

namespace Vozira {

class DraggableForwarder;

/// Who lies on an ambulance's bed. A save from before it had a record of its own holds an empty one, with no patient.
using AmbulanceSaveData = HolderDeviceSaveData<SaveDataType::Ambulance>;

/// An ambulance with a bed for a patient and doors of its own. A driver in its seat with every door shut and an
/// empty bed sends it away and back again; then it waits a while before it leaves once more.
class AmbulanceController final : public InteractableObjectBase {
 public:
  using SaveData = AmbulanceSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class AmbulanceInit;

  SnapperHolder _characterHolder;  ///< The patient's bed.
  Handle<SnapperHolderForwarder> _driverSeat;
  Handle<SnapperForwarder> _gasMaskSnapper;
  Handle<DraggableForwarder> _gasMaskDraggable;
  Handle<DraggableForwarder> _defibrillator;
  Handle<DoorForwarder> _driverDoor;
  Door _ambulanceDoor;
  float _newPatientDelay = 0;  ///< Seconds of game time after a trip before the next.
  TriggeredActions _carDriveAwayAction;
  TriggeredActions _carDriveInAction;
};

/// The running side of an ambulance. It is a holder through its bed.
class AmbulanceInit final : public ObjectInit, public ForwardingSnapperHolder, public ITraveller {
 public:
  /// What shuts the ambulance's own doors while its equipment is in use.
  static constexpr std::string_view kDoorBlockingString = "Ambulance_object_dragged";

  AmbulanceInit(AmbulanceController& backing, const ObjectInitArgs& args);

  float Depth(int recursionDepth) const override { return ForwardingSnapperHolder::Depth(recursionDepth); }
  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  /// While it is away and back, and while it waits after that.
  bool isTripRunning() const { return _isTripRunning; }
  IRxVal<bool> isTimerRunning() const { return _isTimerRunning; }
  /// One trip, not guarded against a trip that is already running.
  void StartNewSequence();
  void ComeHomeForSave() override;

 private:
  ICustomSnapperHolder& innerHolder() const override { return _backing._characterHolder; }
  void FollowEquipment();
  void FollowDeparture();
  Task<> Trip();
  Task<> RunTimer();
  /// Back at home, whoever it brought back may sit behind what came to stand before it while it was away, as a doll let
  /// go there: each is looked at where it sits, as by a holder that moved it.
  void LookAtWhoCameBack();

  AmbulanceController& _backing;
  SnapperHolder* _driverSeat = nullptr;
  Door* _driverDoor = nullptr;
  RxRef<bool> _isTimerRunning{false};
  bool _isTripRunning = false;
  Vector3 _home;  ///< Where it stood at the start, in the world.
  TaskSlot _timer;
};

}  // namespace Vozira
