/*
 * Answers questions about one object from the reactive values of its properties. The first
 * question about a fact finds its source, keeps it in that fact's state and subscribes
 * `_onChange`; later questions just read the current value. A change in a fact that nobody has
 * asked about therefore causes no call through that fact. Hovering is different, as it is pushed
 * in through `SetHovering`. Objects from another source each get a nested `Conditions` that shares
 * the callback but has its own tracker, so one can be dropped without touching the rest.
 */
#include "game/states/conditions.h"

#include "core/guarded.h"
#include "core/log.h"
#include "game/interaction/hand_held.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/surface.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_resolver.h"
#include "game/states/click_draggable.h"
#include "game/states/condition_sources.h"
#include "game/states/toggle_clickable_forwarder.h"
#include "reactive/rx_val_ops.h"

namespace Vozira {
namespace {

IRxVal<SnappedToSomethingCondition> SnapOf(const Handle<ObjectInit>& object) {
  const auto* snapper = object ? object->GetProperty<ICustomSnapper>() : nullptr;
  // The end of a chain may have no snapper, or there may be no object at all. A constant record
  // then stands for "snapped to nothing", so `FlatMap` has a value to follow in every case.
  return snapper ? snapper->snapToSomethingCondition() : RxVal::A(SnappedToSomethingCondition{.isImmediately = true});
}

IRxVal<Handle<ISurface>> SurfaceUnder(const Handle<ObjectInit>& object) {
  return object ? object->surfaceSnapData() : RxVal::A(Handle<ISurface>());
}

}  // namespace

// The parts are raw pointers that this class does not own. They must stay alive for as long as a
// fact may be asked for the first time, since `Find` goes through them then.
Conditions::Conditions(ObjectInit& object, std::vector<IProperty*> parts, DisposableTracker tracker,
                       std::function<void()> onChange)
    : _object(object), _parts(std::move(parts)), _tracker(std::move(tracker)), _onChange(std::move(onChange)) {}

template <class Property>
Property* Conditions::Find() const {
  // A part that has the property wins over the object's own, which is asked only when no part
  // matches.
  for (IProperty* part : _parts) {
    if (auto* property = dynamic_cast<Property*>(part)) return property;
  }
  return _object->GetProperty<Property>();
}

template <class Record, class Extract>
Option<Record> Conditions::Follow(ConditionState<Record>& state, Extract extract) {
  // The flag is set before extraction and whatever the result, so a source that was not found is
  // not looked for again: the fact stays None even if the property turns up later.
  if (!std::exchange(state.wasAsked, true)) {
    state.rx = extract();
    // Subscribes without the current value, because the asker is about to get that as the answer.
    // Emitting it would call `_onChange` in the middle of the question.
    if (state.rx) state.rx->SubscribeWithoutEmit(_tracker, _onChange);
  }
  return state.rx.Map(&IRxVal<Record>::value);
}

namespace {

/// The name that an error gives a property that is missing: the kind a designer adds to the object.
template <class Property>
std::string MissingPropertyName() {
  return ShortTypeName(typeid(Property));
}
// The general version would print the name of the interface, which is not a kind that can be added
// to an object.
template <>
std::string MissingPropertyName<IReportsLiquid>() {
  return "LiquidContainer";
}
template <>
std::string MissingPropertyName<IReportsOpenDoors>() {
  return "Door";
}

}  // namespace

// Looks the property up and turns it into a reactive value, inside `Follow`. The lookup thus runs
// once per fact, and a missing property is logged once however often the requirement is checked.
template <class Property, class Record, class Extract>
Option<Record> Conditions::ExtractFromProperty(ConditionState<Record>& state, Extract extract) {
  return Follow(state, [&]() -> Option<IRxVal<Record>> {
    if (Property* property = Find<Property>()) return std::invoke(extract, *property);
    LogMissingProperty(MissingPropertyName<Property>());
    return None;
  });
}

void Conditions::LogMissingProperty(std::string_view typeName) const {
  Log::Error(FormatText("Property of type {} not found for ObjectStateController placed in {}!", typeName,
                        _object->entity().path()));
}

IRxVal<bool> Conditions::FloatingRx(const ObjectInit& object) {
  // True only in a place that yields a gravity chamber id; no place and other special places both
  // give false.
  return object.maybeSpecialLocationRx().Map(
      [](const Option<ItemPositionRuntime>& place) { return place && place->AsGravityChamberId(); });
}

Option<std::vector<ObjectLocation>> Conditions::hoveredObjects() { return _hoveredObjects; }

void Conditions::InitializeHover() {
  // An existing list is kept, so calling this again loses nothing. It turns None, "nobody keeps
  // track", into an empty list, "nothing is over it".
  if (!_hoveredObjects) _hoveredObjects = std::vector<ObjectLocation>();
}

void Conditions::SetHovering(const ObjectLocation& draggedObject, bool isHovering) {
  InitializeHover();
  // Erasing first keeps each object in the list at most once. If one that is already there is
  // reported as hovering again, it is removed, added at the end, and no change is announced, since
  // both flags are true. Reporting the end of a hover that never began erases nothing and is
  // silent too.
  const bool wasHovering = std::erase(*_hoveredObjects, draggedObject) != 0;
  if (isHovering) _hoveredObjects->push_back(draggedObject);
  if (isHovering != wasHovering) _onChange();
}

Option<DraggedCondition> Conditions::dragged() {
  return ExtractFromProperty<IDraggable>(_dragged, &IDraggable::draggedCondition);
}

Option<HandHeldCondition> Conditions::handHeld() {
  return ExtractFromProperty<HandHeld>(_handHeld, &HandHeld::handHeldCondition);
}

Option<ZoneCondition> Conditions::zones() {
  return ExtractFromProperty<ZoneEntering>(_zones, &ZoneEntering::zoneCondition);
}

SpecialLocationCondition Conditions::specialLocation() {
  // The place is known to the object itself, so no property can be missing. The extraction always
  // gives a value, and the result of `Follow` can be dereferenced.
  return *Follow(_specialLocation, [this] { return _object->maybeSpecialLocationRx().Map(PlacedIn); });
}

Option<SnappedToSomethingCondition> Conditions::snappedToSomething() {
  return ExtractFromProperty<Snapper>(_snappedToSomething, &Snapper::snapToSomethingCondition);
}

Option<SnappedToCharacterCondition> Conditions::snappedToCharacter() {
  return ExtractFromProperty<Snapper>(_snappedToCharacter, &Snapper::snapToCharacterCondition);
}

SnappedToSurfaceCondition Conditions::snappedToSurface() {
  return *Follow(_snappedToSurface, [this] { return _object->surfaceSnapData().Map(LyingOn); });
}

Option<SnappedToSomethingCondition> Conditions::snapperChainIsSnappedToSomething() {
  return ExtractFromProperty<Snapper>(_snapperChainIsSnappedToSomething, [](Snapper& snapper) {
    // `FlatMap` follows two things at once: which object ends the chain, and how that object is
    // snapped. A change in either updates the fact.
    return RxValOps::FlatMap(snapper.maybeLastItemInASnapperOrObjectGroupChainInit(), SnapOf);
  });
}

Option<SnappedToSurfaceCondition> Conditions::snapperChainIsSnappedToSurface() {
  return Follow(_snapperChainIsSnappedToSurface, [this] {
    auto* snapper = Find<Snapper>();
    // Calls `Follow` directly because a missing snapper is no error here: the object is then the
    // end of its own chain. If a cup sits in a tray that lies on a table, the chain ends at the
    // tray and the answer is the table's types.
    const auto chainEnd = snapper ? snapper->maybeLastItemInASnapperOrObjectGroupChainInit() : RxVal::A(_object);
    return RxValOps::FlatMap(chainEnd, SurfaceUnder).Map(LyingOn);
  });
}

Option<HasSnappedObjectCondition> Conditions::snappedObjects() {
  return ExtractFromProperty<SnapperHolder>(_snappedObjects, &SnapperHolder::conditionSnappedObjects);
}

Option<HasSnappedCharacterCondition> Conditions::snappedCharacters() {
  return ExtractFromProperty<SnapperHolder>(_snappedCharacters, &SnapperHolder::conditionSnappedCharacters);
}

Option<SurfaceHasSomethingSnappedToItCondition> Conditions::surfaceHasSnappedToIt() {
  return ExtractFromProperty<Surface>(_surfaceHasSnappedToIt,
                                      [](const Surface& surface) { return surface.currentlySnapped().Map(Bearing); });
}

Option<HasObjectsInZoneCondition> Conditions::objectsInZone() {
  return ExtractFromProperty<InteractionZone>(_objectsInZone, &InteractionZone::zoneCondition);
}

Option<HasLiquidCondition> Conditions::hasLiquid() {
  return ExtractFromProperty<IReportsLiquid>(_hasLiquid, &IReportsLiquid::hasLiquidCondition);
}

Option<DoorIsOpenCondition> Conditions::doorIsOpen() {
  return ExtractFromProperty<IReportsOpenDoors>(_doorIsOpen, &IReportsOpenDoors::isAnyDoorOpened);
}

Option<DoorIsLockedCondition> Conditions::doorIsLocked() {
  return ExtractFromProperty<IReportsLock>(_doorIsLocked, &IReportsLock::isLocked);
}

Option<IsToggleableEnabledCondition> Conditions::isToggleableEnabled() {
  return Follow(_isToggleableEnabled, [this]() -> Option<IRxVal<IsToggleableEnabledCondition>> {
    // A burner's toggle is its own business: only a toggle that can also be dragged stands in for the object's.
    if (const auto* toggle = _object->GetProperty<ToggleClickable>()) return toggle->maybeIsClicked();
    if (auto* draggable = _object->GetProperty<ToggleClickDraggable>()) return draggable->toggle().maybeIsClicked();
    LogMissingProperty(MissingPropertyName<ToggleClickable>());
    return None;
  });
}

IsOtherToggleableEnabledCondition Conditions::IsOtherToggleableEnabled(const ToggleClickableForwarder& forwarder) {
  // Each forwarder has its own state in the map, so its toggle is resolved on the first question
  // only.
  return *Follow(_otherToggles[forwarder], [&] {
    return Deref(forwarder.GetProperty()).maybeIsClicked().Map([](const IsToggleableEnabledCondition& toggle) {
      return IsOtherToggleableEnabledCondition{toggle.enabled};
    });
  });
}

OtherObjectRequirementsCondition Conditions::OtherObjects(const InteractableObjectHolderRef& source) {
  // The key must exist before watching starts, because `StartWatching` looks the list up with
  // `at`. Emplacing also tells a first question from a later one, which must not subscribe again.
  if (_otherObjects.try_emplace(source).second) WatchObjectsFrom(source);
  OtherObjectRequirementsCondition answer;
  for (const Watch& watch : _otherObjects.at(source)) answer.holders.push_back(watch.entry);
  return answer;
}

void Conditions::WatchObjectsFrom(const InteractableObjectHolderRef& source) {
  const ObjectResolver& resolver = _object->resolver();
  // Objects that are already there are added without a call to `_onChange`, as the current answer
  // will include them. Those that arrive later do announce themselves.
  for (ObjectInit* other : resolver.GetObjectsFrom(source)) StartWatching(*other);

  resolver.objectWasAdded().Subscribe(_tracker, Log::Guarded([this, source](const Handle<ObjectInit>& added) {
                                        // The resolver reports objects from every source, so
                                        // others are filtered out here. This also ensures that the
                                        // list which `StartWatching` looks up exists.
                                        if (added->GetSource() != source) return;
                                        StartWatching(*added);
                                        _onChange();
                                      }));
  resolver.objectWasRemoved().Subscribe(_tracker, Log::Guarded([this, source](const Handle<ObjectInit>& removed) {
                                          if (removed->GetSource() == source) StopWatching(*removed);
                                        }));
}

void Conditions::StartWatching(ObjectInit& other) {
  // An object of another kind is logged and gets no entry, so it is absent from the answers.
  if (!dynamic_cast<CustomInteractableInit*>(&other)) {
    Log::Error(FormatText("`{}` Not supported, should be `CustomInteractable.Init`", ShortTypeName(typeid(other))));
    return;
  }
  // A tracker for this one object, which holds the floating subscription and those that the nested
  // `Conditions` makes later. Ending it silences the object completely.
  const DisposableTracker tracker;
  // Watched from the start, whether or not any fact of the other object is ever asked for.
  FloatingRx(other).SubscribeWithoutEmit(tracker, _onChange);
  // Without parts, the nested `Conditions` goes straight to the other object's own properties.
  auto conditions = std::make_shared<Conditions>(other, std::vector<IProperty*>(), tracker, _onChange);
  _otherObjects.at(other.GetSource()).push_back({{other, std::move(conditions)}, _tracker.Track(tracker)});
}

void Conditions::StopWatching(ObjectInit& other) {
  std::vector<Watch>& watches = _otherObjects.at(other.GetSource());
  const auto watch = std::ranges::find_if(watches, [&](const Watch& each) { return each.entry.init == &other; });
  // An object that `StartWatching` refused has no entry, and its removal changes nothing.
  if (watch == watches.end()) return;
  // The subscriptions are untracked and ended before the entry is erased, because the erase
  // destroys the handle that both calls need. `_onChange` comes last, so whoever reacts to it
  // already gets the list without this object.
  _tracker.Untrack(watch->subscriptions);
  watch->subscriptions.Unsubscribe();
  watches.erase(watch);
  _onChange();
}

}  // namespace Vozira
