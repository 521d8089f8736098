/*
 * Compares contacts between two objects and writes them out for messages. Sides are told apart by
 * their handles to object and forwarder.
 */
#include "game/interaction/trigger.h"

#include "game/interaction/trigger_forwarder.h"
#include "game/objects/object_init.h"

namespace Vozira {

// Both handles must be set, as neither is tested here; `ToString` does allow for empty ones.
bool TriggerObject::isMainForwarder() const { return &forwarder->entity() == &init->entity(); }

std::string TriggerObject::ToString() const {
  return FormatText("TriggerObject({}, {})", init ? init->name() : "", forwarder ? forwarder->entity().path() : "");
}

// A contact of A with B equals one of B with A if the touch types match. `Hash` adds the sides'
// hashes, so it too ignores their order.
bool Trigger::operator==(const Trigger& other) const {
  const bool sameWay = object1 == other.object1 && object2 == other.object2;
  const bool otherWay = object1 == other.object2 && object2 == other.object1;
  return (sameWay || otherWay) && touchType == other.touchType;
}

std::string Trigger::ToString() const {
  if (touchType) return FormatText("Trigger[triggeredOn={}, triggeredWith={} type={}]", object1, object2, *touchType);
  return FormatText("SimpleTrigger[object1={}, object2={}]", object1, object2);
}

std::string TriggerEvaluation::ToString() const {
  return FormatText("TriggerEvaluation(mainObject: {}, secondaryObject: {}, isBeingDragged: {})", mainObject,
                    secondaryObject, isBeingDragged);
}

}  // namespace Vozira
