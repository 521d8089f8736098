#pragma once

#include <memory>
#include <vector>

#include "game/interaction/interaction_zone.h"
#include "game/objects/capabilities/zones.h"
#include "game/objects/object_init.h"
#include "game/states/condition_sources.h"
#include "game/states/door.h"

namespace Vozira {

/// Which of a locked door's doors were open, in order.
struct LockableDoorSaveData final : PositionedSaveData {
  std::vector<bool> areDoorsOpened;

  SaveDataType GetDataType() const override { return SaveDataType::LockableDoor; }
  void Serialize(RecordFields& fields) override;
};

/// Doors with a lock: a key held at the lock for a while opens them all, and held there as long again shuts them.
class LockableDoor final : public InteractableObjectBase {
 public:
  using SaveData = LockableDoorSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class LockableDoorInit;

  Door _door;
  InteractionZone _interactionZone;
  float _unlockingDuration = 1;  ///< Seconds of holding a key at the lock.
};

/// The running side of a locked door. It is locked while none of its doors is open.
class LockableDoorInit final : public ObjectInit, public IInteractionZone, public IReportsLock {
 public:
  LockableDoorInit(LockableDoor& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  /// Itself and its parts, whatever its state.
  bool OffersFixedProperties() const override { return true; }
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override {
    return _backing._door.GetActiveClickableParts();
  }

  IRxVal<DoorIsLockedCondition> isLocked() const override;

  const ZoneTypes& GetTypes() const override { return _backing._interactionZone.GetTypes(); }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override;
  void OnEnterInteractionZone(ObjectInit& object) override;
  void OnStayInteractionZone(ObjectInit& object) override;
  void OnLeaveInteractionZone(ObjectInit& object) override;
  void ResetUnlockProgress() { _unlockingTimeLeft = _backing._unlockingDuration; }

 private:
  LockableDoor& _backing;
  float _unlockingTimeLeft;  ///< Seconds.
};

}  // namespace Vozira
