#pragma once

#include <memory>

#include "game/interaction/drag/draggable.h"
#include "game/interaction/hand_held.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/object_init.h"
#include "game/objects/spawning.h"
#include "game/states/object_state_controller.h"

namespace Vozira {

/// A tool that plants: a plot asks it for the plant to grow.
class IGardenSeedBag : public virtual IProperty {
 public:
  /// None once a bag with a limit has given all its seeds.
  virtual Option<InteractableObjectHolderBundleAssetRef> TakeSingleSeedFromBag() = 0;
};

/// Where a seed bag is, and how many seeds were taken from it.
struct GardenSeedBagSaveData final : PositionedSaveData {
  int seedUses = 0;

  SaveDataType GetDataType() const override { return SaveDataType::GardenSeedBag; }
  void Serialize(RecordFields& fields) override;
};

/// A bag of seeds, to drag into a plot or give to a doll. With a limit it shrinks away as its last seed is taken.
class GardenSeedBag final : public InteractableObjectBase {
 public:
  using SaveData = GardenSeedBagSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class GardenSeedBagInit;

  InteractableObjectHolderBundleAssetRef _gardenPlantBush;
  Draggable _draggable;
  HandHeld _handheld;
  Snapper _maybeSnapper;  ///< Without snap types it fits no holder.
  ObjectStateController _stateController;
  ZoneEntering _zoneEntering;
  Option<int> _limit;  ///< Seeds in the bag; none for a bag that never runs out.
};

/// The running side of a seed bag.
class GardenSeedBagInit final : public ObjectInit, public IGardenSeedBag {
 public:
  GardenSeedBagInit(GardenSeedBag& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  /// The garden's one bag stays out of the bin; a bag whose seeds run out still goes, as that is forced.
  bool canBeDestroyed() const override { return false; }

  Option<InteractableObjectHolderBundleAssetRef> TakeSingleSeedFromBag() override;
  int usesOfSeeds() const { return _usesOfSeeds; }

 private:
  GardenSeedBag& _backing;
  int _usesOfSeeds = 0;  ///< Counted only for a bag with a limit.
};

}  // namespace Vozira
