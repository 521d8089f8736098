#pragma once

#include <memory>
#include <vector>

#include "game/interaction/placement_animation.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/serialized_interactable.h"
#include "game/objects/snap_types.h"

namespace Vozira {

/// Lets things lie on its object: a floor, a table top, a shelf in a cupboard.
class Surface final : public ISerializedInteractable, public ISurface {
 public:
  /// What lay on it, in the order in which it came.
  struct SaveData final : ISerializedInteractableSaveData {
    std::vector<SavedId> snappedObjectsIds;

    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Surface; }
    void Serialize(RecordFields& fields) override { fields.AddAsText("srf", snappedObjectsIds); }
    std::vector<ObjectId> GetReferencedObjectIds() const override { return PresentIds(snappedObjectsIds); }
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;
  };

  void Describe(Fields& fields) override;
  PropertySaveDataPtr CreateSaveData() const override;
  /// An id that cannot be honoured is logged and skipped.
  void SetStateFromSave(const SaveData& saveData, const RestoreContext& context);

  Transform& snapParent() const override { return *_snapParent; }
  Collider& cachedCollider() const override { return *_cachedCollider; }
  SortingType sortingType() const override { return _sortingType; }
  SharedSet<Marker<SurfaceType>> getSurfaceTypes() const override { return _surfaceTypeSet; }
  IRxVal<ObjectList> currentlySnapped() const override { return _currentlySnapped; }

  bool CanSnap(const ObjectInit& object, const SortingData& sortingData) const override;
  void SnapSomethingToIt(ObjectInit& object, bool isImmediately) override;
  void UnSnapSomethingFromIt_FromInteractableObjectOnly(ObjectInit& object) override;
  void CompleteFalls() override;

  bool IsActive() const override { return _isActive; }
  void Hide() override;
  void Show() override;
  /// Switches the object on or off, or only its answer to touches when the surface keeps things visible.
  void ToggleVisibilityOfObjectInside(ObjectInit& object, bool active);

  std::vector<ObjectInit*> GetMembers() const override { return Living(_currentlySnapped.value()); }
  Option<ObjectInFront> objectInFront() const override { return _objectInFront; }
  Option<SizeRestriction> sizeRestriction() const override;
  void Sort(bool isInitial) override;
  float Depth(int recursionDepth) const override;

 private:
  Handle<Collider> _cachedCollider;
  Handle<Transform> _snapParent;  ///< Its z is where the draw order of the load starts.
  bool _disableObjectsVisually = true;
  SortingType _sortingType = SortingType::YPosition;
  std::vector<Marker<SurfaceType>> _surfaceTypes;
  bool _restrictObjectsBySize = false;
  SizeRestriction _sizeRestriction;
  Option<std::vector<HolderSnapType>> _banObjectsBySnapTypes;
  Option<ObjectInFront> _objectInFront;
  std::unique_ptr<IAnimation> _snapAnimation;

  SharedSet<Marker<SurfaceType>> _surfaceTypeSet;
  RxRef<ObjectList> _currentlySnapped;
  std::vector<Handle<ObjectInit>> _hiddenObjects;
  bool _isActive = true;
};

}  // namespace Vozira
