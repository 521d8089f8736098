#include "game/devices/printer/item_spawner.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"

namespace Vozira {

void PremiumItemSpawner::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_objectsToSpawn", _objectsToSpawn);
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_objectStateController", _objectStateController);
  fields.Add("_atLimitActions", _atLimitActions).Required();
}

std::unique_ptr<ObjectInit> PremiumItemSpawner::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<PremiumItemSpawnerInit>(*this, args);
}

PremiumItemSpawnerInit::PremiumItemSpawnerInit(PremiumItemSpawner& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  backing._snapperHolder.Initialize(*this);
  backing._objectStateController.Initialize(*this);
  backing._atLimitActions.Initialize(*this);
}

void PremiumItemSpawnerInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._snapperHolder);
  query.Offer(_backing._objectStateController);
  ObjectInit::OfferProperties(query);
}

void PremiumItemSpawnerInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<PremiumItemSpawner::SaveData>();
  _spawnedObjectsCount = saved.spawnedObjectsCount;
  RestoreHolder(_backing._snapperHolder, saved, context);
}

void PremiumItemSpawnerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._snapperHolder.PostLoad(commonArgs);
  _backing._objectStateController.PostLoadInit(*this, {&_backing._snapperHolder});
  ObjectInit::PostLoad(commonArgs);
  Spawn(lifetime(), StartHandingOut());
}

Task<> PremiumItemSpawnerInit::StartHandingOut() {
  co_await WaitForNextFrame();
  _backing._snapperHolder.snapperHolderBase().onUnSnap().Subscribe(tracker(), [this] { CheckSpawn(); });
  CheckSpawn();
}

SaveDataPtr PremiumItemSpawnerInit::CreateSaveData() const {
  auto record = std::make_shared<PremiumItemSpawner::SaveData>();
  record->location = objectLocation();
  record->spawnedObjectsCount = _spawnedObjectsCount;
  record->holderSaveData = _backing._snapperHolder.CreateSaveData();
  return record;
}

void PremiumItemSpawnerInit::Tapped() {
  // A touch on a box with a toy in it takes the toy out; an empty one, which has given all it had or waits to give the
  // next, says "not now".
  const SnapperHolder& holder = _backing._snapperHolder;
  if (!holder.currentlySnapped().value().empty() || holder.isMakingRoom()) return;
  if (!_backing._atLimitActions.isPlaying()) _backing._atLimitActions.Start(commonArgs());
}

void PremiumItemSpawnerInit::CheckSpawn() {
  // A toy put in over the one there pushes that one out and takes its place, which leaves no room for a new one.
  const SnapperHolder& holder = _backing._snapperHolder;
  if (!holder.currentlySnapped().value().empty() || holder.isMakingRoom()) return;
  if (_spawnedObjectsCount >= std::ssize(_backing.objectsToSpawn())) return;
  // A template is used up even when its spawn fails, so that each is handed out once in a save's life.
  const TemplateAddress address = At(_backing.objectsToSpawn(), _spawnedObjectsCount).address();
  ++_spawnedObjectsCount;
  SpawnIntoHolder(_backing._snapperHolder, address, "Premium spawner");
}

}  // namespace Vozira
