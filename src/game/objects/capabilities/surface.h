#pragma once

#include "game/objects/capabilities/object_group.h"
#include "game/objects/markers.h"

namespace Engine {
class Collider;
}

namespace Vozira {

/// The layer of every surface's collider. It is all that a drop sees.
inline constexpr int kSurfaceLayer = 8;

/// Something that objects lie on. `SnapSomethingToIt` is the only way on, and the object's `TrySurfaceUnsnap` the only
/// way off.
class ISurface : public virtual IObjectGroup {
 public:
  /// The parent of what lies on it.
  virtual Transform& snapParent() const = 0;
  virtual Collider& cachedCollider() const = 0;
  virtual SharedSet<Marker<SurfaceType>> getSurfaceTypes() const = 0;
  /// In the order in which they came.
  virtual IRxVal<ObjectList> currentlySnapped() const = 0;
  /// The order in which what lies on it is drawn.
  virtual SortingType sortingType() const = 0;

  virtual bool CanSnap(const ObjectInit& object, const SortingData& sortingData) const = 0;
  virtual void SnapSomethingToIt(ObjectInit& object, bool isImmediately) = 0;
  virtual void UnSnapSomethingFromIt_FromInteractableObjectOnly(ObjectInit& object) = 0;
  /// Ends at once the falls of everything that is still on its way down to it.
  virtual void CompleteFalls() = 0;

  /// False while it is hidden, and then it takes nothing.
  virtual bool IsActive() const = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};

}  // namespace Vozira
