#pragma once

#include "game/objects/capabilities/zones.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/condition_records.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// An area of an object in which tools work. It knows which of them are inside.
class InteractionZone final : public ISerializedInteractable, public IInteractionZone {
 public:
  void Describe(Fields& fields) override;

  const ZoneTypes& GetTypes() const override { return _zoneTypes; }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override;
  void OnEnterInteractionZone(ObjectInit& object) override { SetZoneActivity(object, true); }
  void OnStayInteractionZone(ObjectInit&) override {}
  void OnLeaveInteractionZone(ObjectInit& object) override { SetZoneActivity(object, false); }

  void SetZoneActivity(ObjectInit& object, bool isActive);
  IRxVal<SharedSet<Handle<ObjectInit>>> activeDraggables() const { return _activeDraggables; }
  IRxVal<HasObjectsInZoneCondition> zoneCondition() const;

 private:
  ZoneTypes _zoneTypes;
  Handle<TriggerForwarder> _specificTriggerForwarder;  ///< When set, this part alone is the area.
  RxRef<SharedSet<Handle<ObjectInit>>> _activeDraggables{SharedSet<Handle<ObjectInit>>()};
};

}  // namespace Vozira
