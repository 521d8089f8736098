#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/content/asset.h"
#include "game/objects/object_init.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// The dirt that a controller can spread.
class DirtControllerData final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const std::vector<InteractableObjectHolderBundleAssetRef>& dirtTemplates() const { return _dirtTemplates; }
  float dirtSpawnDelay() const { return _dirtSpawnDelay; }

 private:
  std::vector<InteractableObjectHolderBundleAssetRef> _dirtTemplates;
  float _dirtSpawnDelay = 10;  ///< Seconds between two new spots, for a caller that spreads them. Nothing does.
};

/// Which spawn point holds which spot.
struct DirtControllerSaveData final : LocatedSaveData {
  std::map<int, ObjectId> spawnedDirtIndexes;

  SaveDataType GetDataType() const override { return SaveDataType::DirtController; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// Holds the spots of dirt on a row of points, and remembers which spot is where. Its spots come from the save, the
/// default house's included: it spreads none by itself.
class DirtController final : public InteractableObjectBase {
 public:
  using SaveData = DirtControllerSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class DirtControllerInit;

  std::vector<Handle<Transform>> _dirtSpawnTransforms;
  AssetRef<DirtControllerData> _dirtControllerData;
};

/// The running side of a dirt controller.
class DirtControllerInit final : public ObjectInit {
 public:
  DirtControllerInit(DirtController& backing, const ObjectInitArgs& args);

  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  /// A random spot at a random free point, fading in; nothing when every point has had one.
  void SpawnDirt();
  const std::map<int, ObjectId>& spawnedObjects() const { return _spawnedObjects; }

 private:
  void SpawnDirtInternal(int index);
  void PlaceRestoredSpots();
  std::vector<int> FreePoints() const;

  DirtController& _backing;
  std::set<int> _spawnedDirtIndexes;
  std::map<int, ObjectId> _spawnedObjects;
};

}  // namespace Vozira
