#pragma once

#include <functional>

#include "core/ordered_map.h"
#include "game/states/condition_questions.h"
#include "reactive/rx_val.h"

namespace Vozira {

/// Follows an object's facts. Each is subscribed to when it is first asked for, and from then on every change of it
/// calls `onChange`; a question never does. A missing property is logged once.
class Conditions final : public IConditions {
 public:
  /// `parts` are properties that the object embeds without offering them. They are looked at first. Dispose the
  /// tracker before letting go of this.
  Conditions(ObjectInit& object, std::vector<IProperty*> parts, DisposableTracker tracker,
             std::function<void()> onChange);

  Option<std::vector<ObjectLocation>> hoveredObjects() override;
  Option<DraggedCondition> dragged() override;
  Option<HandHeldCondition> handHeld() override;
  Option<ZoneCondition> zones() override;
  SpecialLocationCondition specialLocation() override;
  Option<SnappedToSomethingCondition> snappedToSomething() override;
  Option<SnappedToCharacterCondition> snappedToCharacter() override;
  SnappedToSurfaceCondition snappedToSurface() override;
  Option<SnappedToSomethingCondition> snapperChainIsSnappedToSomething() override;
  Option<SnappedToSurfaceCondition> snapperChainIsSnappedToSurface() override;
  Option<HasSnappedObjectCondition> snappedObjects() override;
  Option<HasSnappedCharacterCondition> snappedCharacters() override;
  Option<SurfaceHasSomethingSnappedToItCondition> surfaceHasSnappedToIt() override;
  Option<HasObjectsInZoneCondition> objectsInZone() override;
  Option<HasLiquidCondition> hasLiquid() override;
  Option<DoorIsOpenCondition> doorIsOpen() override;
  Option<DoorIsLockedCondition> doorIsLocked() override;
  Option<IsToggleableEnabledCondition> isToggleableEnabled() override;
  IsOtherToggleableEnabledCondition IsOtherToggleableEnabled(const ToggleClickableForwarder& forwarder) override;
  OtherObjectRequirementsCondition OtherObjects(const InteractableObjectHolderRef& source) override;

  /// Whether the object is in a gravity chamber.
  static IRxVal<bool> FloatingRx(const ObjectInit& object);

  /// From now on `hoveredObjects` answers.
  void InitializeHover();
  bool hasHoverInitialized() const { return _hoveredObjects.isSome(); }
  void SetHovering(const ObjectLocation& draggedObject, bool isHovering);

 private:
  /// One fact: not yet asked for, absent, or followed.
  template <class Record>
  struct ConditionState {
    bool wasAsked = false;
    Option<IRxVal<Record>> rx;
  };

  /// Another object whose facts are followed for as long as it is registered.
  struct Watch {
    OtherObjectRequirementsCondition::Entry entry;
    Subscription subscriptions;
  };

  template <class Property>
  Property* Find() const;
  template <class Record, class Extract>
  Option<Record> Follow(ConditionState<Record>& state, Extract extract);
  template <class Property, class Record, class Extract>
  Option<Record> ExtractFromProperty(ConditionState<Record>& state, Extract extract);
  void LogMissingProperty(std::string_view typeName) const;

  void WatchObjectsFrom(const InteractableObjectHolderRef& source);
  void StartWatching(ObjectInit& other);
  void StopWatching(ObjectInit& other);

  Handle<ObjectInit> _object;
  std::vector<IProperty*> _parts;
  DisposableTracker _tracker;
  std::function<void()> _onChange;

  ConditionState<DraggedCondition> _dragged;
  ConditionState<HandHeldCondition> _handHeld;
  ConditionState<ZoneCondition> _zones;
  ConditionState<SpecialLocationCondition> _specialLocation;
  ConditionState<SnappedToSomethingCondition> _snappedToSomething;
  ConditionState<SnappedToCharacterCondition> _snappedToCharacter;
  ConditionState<SnappedToSurfaceCondition> _snappedToSurface;
  ConditionState<SnappedToSomethingCondition> _snapperChainIsSnappedToSomething;
  ConditionState<SnappedToSurfaceCondition> _snapperChainIsSnappedToSurface;
  ConditionState<HasSnappedObjectCondition> _snappedObjects;
  ConditionState<HasSnappedCharacterCondition> _snappedCharacters;
  ConditionState<SurfaceHasSomethingSnappedToItCondition> _surfaceHasSnappedToIt;
  ConditionState<HasObjectsInZoneCondition> _objectsInZone;
  ConditionState<HasLiquidCondition> _hasLiquid;
  ConditionState<DoorIsOpenCondition> _doorIsOpen;
  ConditionState<DoorIsLockedCondition> _doorIsLocked;
  ConditionState<IsToggleableEnabledCondition> _isToggleableEnabled;
  OrderedMap<Handle<const ToggleClickableForwarder>, ConditionState<IsOtherToggleableEnabledCondition>> _otherToggles;
  OrderedMap<InteractableObjectHolderRef, std::vector<Watch>> _otherObjects;
  Option<std::vector<ObjectLocation>> _hoveredObjects;
};

}  // namespace Vozira
