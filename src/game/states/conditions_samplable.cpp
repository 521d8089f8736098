/*
 * Answers questions about one object by reading the current value of the fact at the call, keeping
 * no result between calls. Where the fact belongs to a property that the object may lack, `Sample`
 * looks the property up and turns its absence into None. Location and surface come from the object
 * itself, so they need no lookup. The two chain questions first go through `chainEnd` and then
 * read the object found there, and `OtherObjects` hands out one more sampler for each resolved
 * object.
 */
#include "game/states/conditions_samplable.h"

#include "core/log.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/hand_held.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/surface.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/object_resolver.h"
#include "game/states/condition_sources.h"
#include "game/states/toggle_clickable_forwarder.h"

namespace Vozira {
namespace {

/// The present value of a fact that a property keeps.
template <class Property, class Value>
Option<Value> Sample(const ObjectInit& object, IRxVal<Value> (Property::*fact)() const) {
  // `Property` is deduced from the member pointer, so the class that declares the fact is the one
  // looked up.
  const Property* property = object.GetProperty<Property>();
  return property ? Some((property->*fact)().value()) : Option<Value>();
}

}  // namespace

ConditionsSamplable::ConditionsSamplable(ObjectInit& item) : _item(item) {}

// None stands for "cannot answer" here, not for "nothing hovers", which would be an empty list.
Option<std::vector<ObjectLocation>> ConditionsSamplable::hoveredObjects() {
  Log::Error("Unsupported");
  return None;
}

Option<DraggedCondition> ConditionsSamplable::dragged() { return Sample(*_item, &Draggable::draggedCondition); }

Option<HandHeldCondition> ConditionsSamplable::handHeld() { return Sample(*_item, &HandHeld::handHeldCondition); }

Option<ZoneCondition> ConditionsSamplable::zones() { return Sample(*_item, &ZoneEntering::zoneCondition); }

SpecialLocationCondition ConditionsSamplable::specialLocation() {
  return PlacedIn(_item->maybeSpecialLocationRx().value());
}

Option<SnappedToSomethingCondition> ConditionsSamplable::snappedToSomething() {
  return Sample(*_item, &Snapper::snapToSomethingCondition);
}

Option<SnappedToCharacterCondition> ConditionsSamplable::snappedToCharacter() {
  return Sample(*_item, &Snapper::snapToCharacterCondition);
}

SnappedToSurfaceCondition ConditionsSamplable::snappedToSurface() { return LyingOn(_item->surfaceSnapData().value()); }

// The result is also null when the snapper's chain value holds no object, so callers test the
// pointer. Each call samples the chain anew, so two questions may reach different ends.
ObjectInit* ConditionsSamplable::chainEnd() const {
  auto* snapper = _item->GetProperty<Snapper>();
  return snapper ? snapper->maybeLastItemInASnapperOrObjectGroupChainInit().value().get() : nullptr;
}

Option<SnappedToSomethingCondition> ConditionsSamplable::snapperChainIsSnappedToSomething() {
  const ObjectInit* end = chainEnd();
  if (!end) return None;
  // The end is asked through `ICustomSnapper`, not `Snapper` as the object itself is, and an end
  // without that property gives None.
  return Sample(*end, &ICustomSnapper::snapToSomethingCondition);
}

Option<SnappedToSurfaceCondition> ConditionsSamplable::snapperChainIsSnappedToSurface() {
  const ObjectInit* end = chainEnd();
  if (!end) return None;
  // Here None can only mean that no end was found, since any end has surface data to read.
  return LyingOn(end->surfaceSnapData().value());
}

Option<HasSnappedObjectCondition> ConditionsSamplable::snappedObjects() {
  return Sample(*_item, &SnapperHolder::conditionSnappedObjects);
}

Option<HasSnappedCharacterCondition> ConditionsSamplable::snappedCharacters() {
  return Sample(*_item, &SnapperHolder::conditionSnappedCharacters);
}

Option<SurfaceHasSomethingSnappedToItCondition> ConditionsSamplable::surfaceHasSnappedToIt() {
  // `Map` converts a present value and leaves None as it is, so an object without a surface stays
  // distinct from one with nothing on it.
  return Sample(*_item, &Surface::currentlySnapped).Map(Bearing);
}

Option<HasObjectsInZoneCondition> ConditionsSamplable::objectsInZone() {
  return Sample(*_item, &InteractionZone::zoneCondition);
}

Option<HasLiquidCondition> ConditionsSamplable::hasLiquid() {
  return Sample(*_item, &IReportsLiquid::hasLiquidCondition);
}

Option<DoorIsOpenCondition> ConditionsSamplable::doorIsOpen() {
  return Sample(*_item, &IReportsOpenDoors::isAnyDoorOpened);
}

Option<DoorIsLockedCondition> ConditionsSamplable::doorIsLocked() { return Sample(*_item, &IReportsLock::isLocked); }

Option<IsToggleableEnabledCondition> ConditionsSamplable::isToggleableEnabled() {
  return Sample(*_item, &ToggleClickable::maybeIsClicked);
}

IsOtherToggleableEnabledCondition ConditionsSamplable::IsOtherToggleableEnabled(
    const ToggleClickableForwarder& forwarder) {
  return {Deref(forwarder.GetProperty()).isOn()};
}

// The list of objects is fixed at the call, while their facts are read when each sampler is asked.
// If `source` resolves to two objects there are two entries, and if to none, `holders` is empty.
OtherObjectRequirementsCondition ConditionsSamplable::OtherObjects(const InteractableObjectHolderRef& source) {
  OtherObjectRequirementsCondition answer;
  for (ObjectInit* other : _item->resolver().GetObjectsFrom(source)) {
    answer.holders.push_back({other, std::make_shared<ConditionsSamplable>(*other)});
  }
  return answer;
}

}  // namespace Vozira
