// The facts that properties report about their object. `isImmediately` is set for a fact that was restored or was true
// from the start, so that whatever reacts to it jumps to its end state. A collection is equal only to its own copies.
#pragma once

#include "core/shared_list.h"
#include "game/objects/markers.h"
#include "game/save/item_position.h"

namespace Vozira {

/// A finger is carrying the object.
struct DraggedCondition {
  bool isDragged = false;
  bool isImmediately = false;

  bool operator==(const DraggedCondition&) const = default;
};

/// A doll is holding the object. The hand stays the last one after it has let go.
struct HandHeldCondition {
  bool isHandHeld = false;
  bool isLeftHand = false;
  bool isImmediately = false;

  bool operator==(const HandHeldCondition&) const = default;
};

/// The snap type by which the object sits in a holder. Empty when it sits in none, or as a doll.
struct SnappedToSomethingCondition {
  Marker<SnapType> maybeSnapType;
  bool isImmediately = false;

  bool operator==(const SnappedToSomethingCondition&) const = default;
};

/// The object is snapped through a pair for dolls.
struct SnappedToCharacterCondition {
  bool isSnapped = false;
  bool isImmediately = false;

  bool operator==(const SnappedToCharacterCondition&) const = default;
};

/// The snap types of what the object's holder carries, oldest first, without dolls.
struct HasSnappedObjectCondition {
  SharedList<Marker<SnapType>> snapTypes;
  bool isImmediately = false;

  bool operator==(const HasSnappedObjectCondition&) const = default;
};

/// The object's holder carries a doll.
struct HasSnappedCharacterCondition {
  bool hasSnappedCharacters = false;
  bool isImmediately = false;

  bool operator==(const HasSnappedCharacterCondition&) const = default;
};

/// The kinds of zone that the object is in.
struct ZoneCondition {
  SharedSet<Marker<ZoneTypeObject>> currentZones;
  bool isImmediately = false;

  bool operator==(const ZoneCondition&) const = default;
};

/// Something is in the object's zone.
struct HasObjectsInZoneCondition {
  bool hasObjectsInZoneCondition = false;
  bool isImmediately = false;

  bool operator==(const HasObjectsInZoneCondition&) const = default;
};

/// The object's toggle is on.
struct IsToggleableEnabledCondition {
  bool enabled = false;
  bool isImmediately = false;

  bool operator==(const IsToggleableEnabledCondition&) const = default;
};

/// The toggle of another object is on.
struct IsOtherToggleableEnabledCondition {
  bool enabled = false;
  bool isImmediately = false;

  bool operator==(const IsOtherToggleableEnabledCondition&) const = default;
};

/// At least one of the object's doors is open.
struct DoorIsOpenCondition {
  bool isOpen = false;
  bool isImmediately = false;

  bool operator==(const DoorIsOpenCondition&) const = default;
};

/// None of a lockable door's leaves is open.
struct DoorIsLockedCondition {
  bool isLocked = false;
  bool isImmediately = false;

  bool operator==(const DoorIsLockedCondition&) const = default;
};

/// There is a drink in the object. Something that only floats does not count.
struct HasLiquidCondition {
  bool hasLiquid = false;
  bool isImmediately = false;

  bool operator==(const HasLiquidCondition&) const = default;
};

/// The types of the surface that the object lies on; none when it lies on none.
struct SnappedToSurfaceCondition {
  Option<SharedSet<Marker<SurfaceType>>> types;
  bool isImmediately = false;

  bool operator==(const SnappedToSurfaceCondition&) const = default;
};

/// Something lies on the object's own surface.
struct SurfaceHasSomethingSnappedToItCondition {
  bool hasSomethingSnappedToIt = false;
  bool isImmediately = false;

  bool operator==(const SurfaceHasSomethingSnappedToItCondition&) const = default;
};

/// The special place that the object is in; none in the house.
struct SpecialLocationCondition {
  Option<SpecialLocationEnum> maybeLocation;
  bool isImmediately = false;

  bool operator==(const SpecialLocationCondition&) const = default;
};

}  // namespace Vozira
