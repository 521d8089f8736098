/*
 * Gives out seeds one at a time and, with a limit, counts them until the bag is used up. The plot
 * calls TakeSingleSeedFromBag on a bag held in it and keeps the address of the plant it gets back.
 * The count goes through the save record, so a loaded bag carries on where it stopped.
 */
#include "game/garden/garden_seed_bag.h"

#include "engine/content/fields.h"

namespace Vozira {
namespace {

/// Seconds in which an emptied bag shrinks away.
constexpr float kEmptyBagShrinkSeconds = 0.5f;

}  // namespace

void GardenSeedBagSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  fields.AddOrDefaultWithin("uses", seedUses, kSavedCount);
}

void GardenSeedBag::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_gardenPlantBush", _gardenPlantBush).Required();
  fields.Add("_draggable", _draggable);
  fields.Add("_handheld", _handheld);
  fields.Add("_maybeSnapper", _maybeSnapper);
  fields.Add("_stateController", _stateController);
  fields.Add("_zoneEntering", _zoneEntering);
  fields.Add("_limit", _limit);
}

std::unique_ptr<ObjectInit> GardenSeedBag::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<GardenSeedBagInit>(*this, args);
}

GardenSeedBagInit::GardenSeedBagInit(GardenSeedBag& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  _backing._draggable.Initialize(*this);
  _backing._handheld.Initialize(*this);
  _backing._maybeSnapper.Initialize(*this);
  _backing._zoneEntering.Initialize(*this);
  _backing._stateController.Initialize(*this);
}

void GardenSeedBagInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._draggable);
  query.Offer(_backing._zoneEntering);
  query.Offer(_backing._handheld);
  query.Offer(_backing._stateController);
  query.Offer(_backing._maybeSnapper);
  ObjectInit::OfferProperties(query);
}

void GardenSeedBagInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  const auto& saved = record.As<GardenSeedBagSaveData>();
  saved.baseSaveData.ApplyPosition(*this);
  _usesOfSeeds = saved.seedUses;
}

void GardenSeedBagInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._draggable.PostLoad(commonArgs);
  _backing._handheld.PostLoad(commonArgs);
  _backing._zoneEntering.PostLoad(commonArgs);
  _backing._maybeSnapper.PostLoad(commonArgs);
  // The state controller is handed the other four parts, after each of them has had its own
  // PostLoad.
  _backing._stateController.PostLoadInit(
      *this, {&_backing._draggable, &_backing._zoneEntering, &_backing._handheld, &_backing._maybeSnapper});
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr GardenSeedBagInit::CreateSaveData() const {
  auto record = std::make_shared<GardenSeedBagSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  record->seedUses = _usesOfSeeds;
  return record;
}

// With a limit of 3, the first two calls return the plant, the third returns it too and starts the
// bag shrinking, and a fourth returns None. Without a limit nothing is counted.
Option<InteractableObjectHolderBundleAssetRef> GardenSeedBagInit::TakeSingleSeedFromBag() {
  if (!_backing._limit) return _backing._gardenPlantBush;
  _usesOfSeeds = OneMore(_usesOfSeeds);
  // The emptied bag still exists for the half second in which it shrinks, so it can be asked
  // again. Such a call gets nothing and does not start a second Destroy.
  if (_usesOfSeeds > *_backing._limit) return None;
  if (_usesOfSeeds == *_backing._limit) {
    Spawning::Destroy(*this, {.forceDestroy = true, .duration = kEmptyBagShrinkSeconds});
  }
  return _backing._gardenPlantBush;
}

}  // namespace Vozira
