#pragma once

#include <memory>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/devices/printer/holder_spawning.h"
#include "game/objects/capabilities/traits.h"
#include "game/states/object_state_controller.h"

namespace Vozira {

/// A box that hands out each of its templates once, one at a time, into its holder: the next appears when the last is
/// taken out. Once all are handed out, a tap on the empty box says its "not now".
class PremiumItemSpawner final : public InteractableObjectBase {
 public:
  using SaveData = CountedHolderSaveData<SaveDataType::PremiumSpawner>;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  const std::vector<InteractableObjectHolderBundleAssetRef>& objectsToSpawn() const { return _objectsToSpawn; }

 private:
  friend class PremiumItemSpawnerInit;

  std::vector<InteractableObjectHolderBundleAssetRef> _objectsToSpawn;
  SnapperHolder _snapperHolder;
  ObjectStateController _objectStateController;
  TriggeredActions _atLimitActions;
};

/// The running side of the box. Its count is also the place of the next template.
class PremiumItemSpawnerInit final : public ObjectInit, public ISceneTappable {
 public:
  PremiumItemSpawnerInit(PremiumItemSpawner& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  int spawnedObjectsCount() const { return _spawnedObjectsCount; }
  /// Hands out the next template when the holder is empty.
  void CheckSpawn();
  /// A tap on the box itself, beside what it holds or on its empty bottom.
  void Tapped() override;

 private:
  Task<> StartHandingOut();

  PremiumItemSpawner& _backing;
  int _spawnedObjectsCount = 0;
};

}  // namespace Vozira
