// The storeys of the house, as the rules see them.
#pragma once

#include <vector>

#include "core/math.h"
#include "core/option.h"
#include "engine/scene/handle.h"
#include "reactive/observable.h"

namespace Vozira {

class ISurface;
class ObjectGroup;
struct PostLoadInitCommonArgs;

/// What sorting keeps for one storey.
struct FloorSorting {
  /// The storey's top-level groups, from post-load on: only its own, so that it sorts and settles by itself.
  std::vector<Handle<ObjectGroup>> parentSortingGroups;
  bool initialSortCompleted = false;
};

/// The walls of a room, along x.
struct Walls {
  float left = 0;
  float right = 0;
};

/// The storeys, of which one is current. They are numbered from 0, upwards.
class IFloorManager {
 public:
  virtual int floorCount() const = 0;
  virtual int currentFloor() const = 0;
  /// The new current storey, before the camera moves to it.
  virtual IRxObservable2<int> onFloorChange() const = 0;
  /// A storey that the view has left, just before it is switched off with all that is on it.
  virtual IRxObservable2<int> onStoreyGoingOff() const = 0;
  /// The storey nearest to that height.
  virtual int GetFloorByPosition(float y) const = 0;
  virtual FloorSorting& SortingOf(int floor) = 0;
  /// Null in a house without an elevator.
  virtual ISurface* elevatorSurface() const = 0;
  /// The surface that what lies on the storey's floor lies on, which stands still, so that a place on it is a place in
  /// the house. Null where there is none, and before `PostLoad`.
  virtual ISurface* groundOf(int floor) const = 0;
  /// Whether some view of the house reaches the place, with room to spare: from half a storey below the lowest
  /// storey's foot, in front of which its ground reaches, to half a storey above the top of the highest, and from
  /// half a storey beyond one end of the storey at that height to as far beyond the other. Beyond that, no finger
  /// reaches it.
  virtual bool IsWithinReach(Vector2 position) const = 0;
  /// The walls of the room that the place lies in: a room as far as its backdrop is drawn, or the elevator's lobby as
  /// far as its wall. None outside every room, and before `PostLoad`.
  virtual Option<Walls> WallsAt(Vector2 position) const = 0;
  /// Where the edges of the view come to rest at most on the storey, along x: its borders. None where nothing keeps
  /// the view.
  virtual Option<Walls> ViewBordersOf(int floor) const {
    (void)floor;
    return None;
  }

  /// After the objects and the tray have been post-loaded.
  virtual void PostLoad(const PostLoadInitCommonArgs& commonArgs) = 0;

 protected:
  ~IFloorManager() = default;
};

}  // namespace Vozira
