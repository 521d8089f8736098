/*
 * Tracks which objects are inside an area and decides which part of its owner counts as that area.
 * Entering and leaving both go through `SetZoneActivity`, and `zoneCondition` is derived from the
 * same reactive set.
 */
#include "game/interaction/interaction_zone.h"

#include "engine/content/fields.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/object_init.h"

namespace Vozira {

void InteractionZone::Describe(Fields& fields) {
  fields.Add("_zoneTypes", _zoneTypes);
  fields.Add("_specificTriggerForwarder", _specificTriggerForwarder);
}

bool InteractionZone::CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const {
  return _specificTriggerForwarder ? _specificTriggerForwarder == &forwarder : isMainForwarder;
}

void InteractionZone::SetZoneActivity(ObjectInit& object, bool isActive) {
  OrderedSet<Handle<ObjectInit>> inside = _activeDraggables.value().items();
  // Publishes only when the set has changed, so a repeated enter or leave doesn't notify observers
  // again.
  if (isActive ? inside.Add(object) : inside.Remove(object)) _activeDraggables.Set(std::move(inside));
}

IRxVal<HasObjectsInZoneCondition> InteractionZone::zoneCondition() const {
  return _activeDraggables.Map([](const auto& inside) { return HasObjectsInZoneCondition{!inside.empty()}; });
}

}  // namespace Vozira
