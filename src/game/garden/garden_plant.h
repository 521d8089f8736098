#pragma once

#include <memory>
#include <vector>

#include "engine/tweening/ease.h"
#include "engine/tweening/tween_handle.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder_base.h"
#include "game/objects/object_init.h"
#include "game/objects/spawning.h"

namespace Vozira {

class GardenPlantInit;

/// A place on a plant where a fruit hangs, and how the fruit gets there.
struct GardenPlantSpawnData {
  Handle<Transform> positionTransform;  ///< Also the fruit's parent.
  std::shared_ptr<IAnimation> animation;

  void Describe(Fields& fields);
};

/// Where a plant stands, its fruit, and which of its places each fruit hangs on.
struct GardenPlantSaveData final : PositionedSaveData {
  SnapperHolderBase::SaveData holderData;
  std::vector<int> snappedIndexes;  ///< The place of each fruit of "snp", in the same order.

  SaveDataType GetDataType() const override { return SaveDataType::GardenPlant; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A plant that a garden plot grows. It grows in and carries one fruit on each of its places; the child picks them.
class GardenPlant final : public InteractableObjectBase {
 public:
  using SaveData = GardenPlantSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class GardenPlantInit;
  friend class GardenPlantFruitHolder;

  std::vector<GardenPlantSpawnData> _spawnDatas;  ///< A fruit's place is its index here.
  InteractableObjectHolderBundleAssetRef _gardenPlantFruit;
  SnapperHolderBase _snapperHolderBase;
  Handle<Transform> _snapParent;
  Option<ObjectInFront> _objectInFront;
  std::vector<SnapperSnapType> _snapTypes;  ///< To stand on a plot.
  Handle<Transform> _snapTransform;         ///< What grows.
  Ease _ease = Ease::OutElastic;
  float _duration = 1;  ///< Seconds of growing in.
  float _overshootOrAmplitude = 1;
  float _period = 0.3f;
};

/// The plant's hold on its fruit. No fruit can be put back by hand.
class GardenPlantFruitHolder final : public ICustomSnapperHolder {
 public:
  explicit GardenPlantFruitHolder(GardenPlantInit& plant) : _plant(plant) {}

  ObjectInit& GetInit() const override;
  std::span<const HolderSnapType> GetSnapTypes() const override { return core().GetSnapTypes(); }
  Transform& snapTransform() const override;
  TriggerForwarder* specificTriggerForwarder() const override { return nullptr; }
  IRxVal<SharedList<SnappedState>> currentlySnapped() const override { return core().currentlySnapped(); }
  IRxObservable2<SnappedState> onSnap() const override { return core().onSnap(); }
  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit&) override {
    return CanSnapSomethingOnItResult::Disabled;
  }
  /// Only hangs the fruit on the plant where it is.
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override;

  Option<ObjectInFront> objectInFront() const override;
  void Sort(bool isInitial) override;
  float Depth(int recursionDepth) const override;
  std::vector<ObjectInit*> GetAllRelatedObjects() const override { return core().GetAllRelatedObjects(); }
  IObjectGroup& FindRootIObjectGroup() override { return *this; }

 private:
  SnapperHolderBase& core() const;

  GardenPlantInit& _plant;
};

/// The running side of a plant. It is a snapper, to stand on its plot, and holds its fruit through its fruit holder.
class GardenPlantInit final : public ObjectInit, public ForwardingSnapper {
 public:
  GardenPlantInit(GardenPlant& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  bool canBeDestroyed() const override { return true; }
  float Depth(int recursionDepth) const override { return _fruitHolder.Depth(recursionDepth); }

  /// Hangs a new fruit on every place and grows in, for a plant that its plot has just spawned.
  void Spawn();
  /// Seconds in which it grows in.
  float growSeconds() const { return _backing._duration; }
  /// At its full size at once, as a save finds it.
  void FinishGrowing();
  const std::vector<int>& snappedIndexes() const { return _snappedIndexes; }
  GardenPlantFruitHolder& fruitHolder() { return _fruitHolder; }

 private:
  friend class GardenPlantFruitHolder;

  ICustomSnapper& innerSnapper() const override { return _snapper; }
  void UnSnapFruit(ICustomSnapper& fruit);
  void RestoreFruit(const SavedId& id, Option<int> index, const RestoreContext& context);
  void HangFruit(ObjectInit& fruit, ICustomSnapper& snapper, const ResolvedSnapTypePair& pair, int index,
                 bool isImmediately);

  GardenPlant& _backing;
  mutable Snapper _snapper;
  GardenPlantFruitHolder _fruitHolder;
  Vector3 _initialScale;
  std::vector<int> _snappedIndexes;  ///< Entry k is the place of the k-th snapped fruit.
  TweenHandle _growth;
};

}  // namespace Vozira
