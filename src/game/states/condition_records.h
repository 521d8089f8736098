// The facts that properties report about their object. `isImmediately` is set for a fact that was restored or was true
// from the start, so that whatever reacts to it jumps to its end state. A collection is equal only to its own copies.
#pragma once

#include "core/shared_list.h"
#include "game/objects/markers.h"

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

}  // namespace Vozira
