// The storage tray at the bottom of the screen, as the rules see it.
#pragma once

#include "engine/scene/component.h"
#include "game/objects/property.h"
#include "game/save/item_position.h"
#include "reactive/subject2.h"

namespace Vozira {

class ObjectResolver;

/// Keeps things and dolls out of the house.
class IStorageTray {
 public:
  /// Takes in an object that was saved in it. False when there is no such tab.
  virtual bool LoadObject(const LocationInTab& location, ObjectInit& object) = 0;
  /// Where an object goes whose saved tab is not there. None when the tray has no tabs.
  virtual Option<TabId> fallbackTab() const = 0;
  /// After the objects have been post-loaded.
  virtual void PostLoad(ObjectResolver& resolver) = 0;
  /// False when the object was not in it.
  virtual bool RemoveItem(ObjectInit& object, bool isImmediately) = 0;
  /// Before a save: what has left what carried it into the tray, whatever took it, is given back to the house, and
  /// comes down at once where nothing carries or holds it. A save would put it on a stored thing that does not carry
  /// it.
  virtual void LetGoOfWhatLeft() = 0;
  virtual void OpenOrClose(bool open) = 0;
  /// Shut and still: the buttons of the screen stand where they wait while it is shut, and the view over the house.
  virtual bool isShut() const = 0;
  /// Open and still: the buttons of the screen stand on its shelf, and the view has come down to it.
  virtual bool standsOpen() const = 0;

 protected:
  ~IStorageTray() = default;
};

/// Stands beside the collider of the tray's drop area. A touch on it belongs to the UI.
class CharacterSelectionSurfaceCollider final : public Component {
 public:
  /// Objects that are dropped on it.
  Subject2<Handle<ObjectInit>> onLand;
};

/// Anything but what hangs on a wire.
bool CanBePlacedIntoCharacterSelection(const ObjectInit& object);

/// Whether the object may be stored in the tray or set afloat in a gravity chamber: what a child can carry may, and so
/// may a spawned object, which has no place but the one saved. Furniture keeps the place that the house gives it, and a
/// load refuses a save that says otherwise: a machine that a finger drags only by its tool, such as the drip stand by
/// its needle, as well, which saves no place of its own.
bool MayLeaveTheHouse(const ObjectInit& object);

/// Both: what is not on a wire and may leave the house.
bool MayGoIntoTheTray(const ObjectInit& object);

}  // namespace Vozira
