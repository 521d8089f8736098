#pragma once

#include <span>
#include <variant>
#include <vector>

#include "game/interaction/sorting_event_handler.h"
#include "game/objects/object_resolver.h"
#include "game/world/floors.h"

namespace Engine {
class Collider;
}

namespace Vozira {

class CharacterSelectionSurfaceCollider;

/// Where a dropped object comes down. It is good for this frame.
struct Landing {
  std::variant<ISurface*, CharacterSelectionSurfaceCollider*> place;
  Collider* collider = nullptr;
  Vector2 position{0, 0};  ///< In the world, for the point that the object stands on.
};

/// The search for the place of one dropped object: what lies at its foot, or else below it, or else nearest to it.
class LandingSearch {
 public:
  /// `elevatorSurface` may be null. The tray is a place to land on only when `mayStore`.
  LandingSearch(ObjectInit& object, const SortingData& sortingData, const FloorSorting& floor,
                const ISurface* elevatorSurface, bool mayStore);

  /// None when no surface of the live storeys takes the object.
  Option<Landing> Find() const;

 private:
  Option<Landing> TryGetFallPosition(Vector2 position) const;
  Option<Landing> TryRaycast(Vector2 origin, Vector2 direction) const;
  Option<Landing> TryLandOn(Collider& collider, Vector2 position) const;
  Option<Landing> GetClosestGround(Vector2 position) const;
  ISurface* AcceptingSurfaceOf(const Collider& collider) const;

  const ObjectInit& _object;
  SortingData _sortingData;
  const ISurface* _elevatorSurface;
  bool _mayStore;
  std::vector<ObjectInit*> _load;            ///< The object and all that it carries.
  std::vector<ObjectInit*> _objectsOfFloor;  ///< All that hangs together with a sorting group.
};

/// Whether it takes part in sorting and nothing carries or keeps it, but for a surface that it may lie on. What waits
/// under a temporary parent, such as a dispenser's spawn point, is kept there by what put it there, which also lets it
/// go.
bool LiesFree(const ObjectInit& object);

/// After a load: each thing that a plain position read from a file put loose, or on a storey's ground, where no finger
/// reaches it (`IFloorManager::IsWithinReach`) is an error that names the file, the record and the key, and it comes to
/// lie on the ground of its storey at the nearest place there. Its place on anything else is a place on that, which
/// that one's own place answers for.
void BringWithinReach(std::span<const PlaceRead> places, const IFloorManager& floors);

/// The x nearest to the landing's at which something of that width stands wholly on the solid part of its outline; the
/// middle of a part that is too narrow. Only polygons set a limit. None when the outline is nowhere solid at that
/// height.
Option<float> KeepInsideOutline(const Landing& landing, float width);

/// Another object that is drawn in front of the middle of `object`, as it stands at the landing, and so hides it and
/// takes a touch meant for it: a piece of furniture, or a doll. What it lands on or carries, what a finger holds, what
/// draws nothing of its own (a seat, but for the doll on it), and a thing that can be lifted away to find what is
/// behind it do not count. Null when nothing hides it there.
const ObjectInit* CoverAt(const Landing& landing, ObjectInit& object, const SortingData& sortingData);

/// Landings near this one, on the same surface, where what lands may be clear of `cover`: further down, in front of the
/// foot of a piece of furniture, and to either side of it. It steps only aside from a doll, whom it would hide in turn.
std::vector<Landing> WaysAround(const Landing& landing, const SortingData& sortingData, const ObjectInit& cover);

}  // namespace Vozira
