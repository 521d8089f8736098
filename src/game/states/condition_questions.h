#pragma once

#include <memory>
#include <vector>

#include "game/objects/property.h"
#include "game/save/object_location.h"
#include "game/states/condition_records.h"

namespace Vozira {

class IConditions;
class ISurface;
class ToggleClickableForwarder;

/// The objects that come from one source, each with its own facts.
struct OtherObjectRequirementsCondition {
  /// One of those objects.
  struct Entry {
    Handle<ObjectInit> init;
    std::shared_ptr<IConditions> conditions;
  };

  std::vector<Entry> holders;
};

/// What requirements can ask about one object. None means that it lacks the property that would know.
class IConditions {
 public:
  virtual ~IConditions() = default;

  /// The dragged objects that are over it. None when nobody keeps track.
  virtual Option<std::vector<ObjectLocation>> hoveredObjects() = 0;

  virtual Option<DraggedCondition> dragged() = 0;
  virtual Option<HandHeldCondition> handHeld() = 0;
  virtual Option<ZoneCondition> zones() = 0;
  virtual SpecialLocationCondition specialLocation() = 0;

  // What carries it. The chain is the line of snaps from it down to the object that would be dragged.
  virtual Option<SnappedToSomethingCondition> snappedToSomething() = 0;
  virtual Option<SnappedToCharacterCondition> snappedToCharacter() = 0;
  virtual SnappedToSurfaceCondition snappedToSurface() = 0;
  virtual Option<SnappedToSomethingCondition> snapperChainIsSnappedToSomething() = 0;
  virtual Option<SnappedToSurfaceCondition> snapperChainIsSnappedToSurface() = 0;

  // What it holds.
  virtual Option<HasSnappedObjectCondition> snappedObjects() = 0;
  virtual Option<HasSnappedCharacterCondition> snappedCharacters() = 0;
  virtual Option<SurfaceHasSomethingSnappedToItCondition> surfaceHasSnappedToIt() = 0;
  virtual Option<HasObjectsInZoneCondition> objectsInZone() = 0;
  virtual Option<HasLiquidCondition> hasLiquid() = 0;

  // How it is set.
  virtual Option<DoorIsOpenCondition> doorIsOpen() = 0;
  virtual Option<DoorIsLockedCondition> doorIsLocked() = 0;
  virtual Option<IsToggleableEnabledCondition> isToggleableEnabled() = 0;

  // Other objects.
  virtual IsOtherToggleableEnabledCondition IsOtherToggleableEnabled(const ToggleClickableForwarder& forwarder) = 0;
  virtual OtherObjectRequirementsCondition OtherObjects(const InteractableObjectHolderRef& source) = 0;

 protected:
  // The records that no property keeps ready.
  static SnappedToSurfaceCondition LyingOn(const Handle<ISurface>& surface);
  static SurfaceHasSomethingSnappedToItCondition Bearing(const ObjectList& objects) { return {!objects.empty()}; }
  static SpecialLocationCondition PlacedIn(const Option<ItemPositionRuntime>& place);
};

}  // namespace Vozira
