/*
 * Drives a set of doors from a hold timed in an interaction zone. Each stay in the zone takes
 * frame time off one countdown, and when that runs below zero every door is started and the
 * countdown is refilled. The doors themselves live in the backing object, which also offers them
 * as a property, while the locked state is derived from them. Saving and loading pass through the
 * door's own record, so the countdown is not kept.
 */
#include "game/household/lockable_door.h"

#include "engine/content/fields.h"
#include "engine/scene/game_time.h"

namespace Vozira {

void LockableDoorSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  fields.Add("drs", areDoorsOpened);
}

void LockableDoor::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_door", _door);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_unlockingDuration", _unlockingDuration);
}

std::unique_ptr<ObjectInit> LockableDoor::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<LockableDoorInit>(*this, args);
}

LockableDoorInit::LockableDoorInit(LockableDoor& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing), _unlockingTimeLeft(backing._unlockingDuration) {
  _backing._door.Initialize(*this);
  _backing._interactionZone.Initialize(*this);
}

void LockableDoorInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._door);
}

void LockableDoorInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  // A record with more doors than there are is read as far as the doors go.
  Door::SaveData doors;
  doors.areDoorsOpened = record.As<LockableDoorSaveData>().areDoorsOpened;
  _backing._door.SetStateFromSave(doors);
}

void LockableDoorInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._door.PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr LockableDoorInit::CreateSaveData() const {
  auto record = std::make_shared<LockableDoorSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  record->areDoorsOpened = _backing._door.CreateRecord().areDoorsOpened;
  return record;
}

// Nothing stores the lock: it follows the doors, so with two doors and one of them open this
// already reads unlocked.
IRxVal<DoorIsLockedCondition> LockableDoorInit::isLocked() const {
  return _backing._door.isAnyDoorOpened().Map(
      [](const DoorIsOpenCondition& open) { return DoorIsLockedCondition{.isLocked = !open.isOpen}; });
}

bool LockableDoorInit::CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const {
  return _backing._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
}

void LockableDoorInit::OnEnterInteractionZone(ObjectInit& object) {
  _backing._interactionZone.OnEnterInteractionZone(object);
}

void LockableDoorInit::OnStayInteractionZone(ObjectInit& object) {
  _backing._interactionZone.OnStayInteractionZone(object);
  _unlockingTimeLeft -= Time::deltaTime();
  // Exactly zero still waits. With a duration of 1 and frames of 0.25, four stays reach 0 and the
  // fifth starts the doors.
  if (_unlockingTimeLeft >= 0) return;
  for (const auto& door : _backing._door.initDoors()) door->Start(commonArgs(), false);
  // Without the refill the time left would stay negative and the doors would be started again on
  // the next stay.
  ResetUnlockProgress();
}

void LockableDoorInit::OnLeaveInteractionZone(ObjectInit& object) {
  _backing._interactionZone.OnLeaveInteractionZone(object);
  // A broken hold earns nothing: leaving after 0.9 of 1 second means the full second again.
  ResetUnlockProgress();
}

}  // namespace Vozira
