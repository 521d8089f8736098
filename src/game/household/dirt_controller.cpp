#include "game/household/dirt_controller.h"

#include "core/lists.h"
#include "core/random.h"
#include "engine/content/fields.h"
#include "game/household/dirt.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

constexpr int kFullTurnDegrees = 360;

/// A spot hangs at its point and is drawn there. Sorted, it would be settled onto the floor below by the first visit
/// after a load, and come back at another depth and on a surface that did not hold it.
void HangAt(ObjectInit& spot, Transform& point) {
  spot.TrySurfaceUnsnap();
  spot.holder().KeepOutOfSorting();
  spot.transform().SetParent(&point);
  spot.transform().SetLocalPosition({0, 0, 0});
}

}  // namespace

void DirtControllerData::Describe(Fields& fields) {
  fields.Add("_dirtTemplates", _dirtTemplates);
  fields.Add("_dirtSpawnDelay", _dirtSpawnDelay);
}

void DirtControllerSaveData::Serialize(RecordFields& fields) {
  RecordFields points = fields.Member("drt").AsObject();
  if (points.isReading()) {
    spawnedDirtIndexes.clear();
    for (const std::string& key : points.keys()) {
      const Option<int> index = points.NumberKey(key);
      if (!index) continue;
      SavedId id;
      points.Add(key, id);
      if (id) spawnedDirtIndexes.emplace(*index, *id);
    }
  } else {
    for (auto& [index, id] : spawnedDirtIndexes) {
      SavedId saved = id;
      points.Add(std::to_string(index), saved);
    }
  }
  LocatedSaveData::Serialize(fields);
}

std::vector<ObjectId> DirtControllerSaveData::GetReferencedObjectIds() const { return {location.GetObjectId()}; }

void DirtController::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_dirtSpawnTransforms", _dirtSpawnTransforms);
  fields.Add("_dirtControllerData", _dirtControllerData).Required();
}

std::unique_ptr<ObjectInit> DirtController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DirtControllerInit>(*this, args);
}

DirtControllerInit::DirtControllerInit(DirtController& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {}

void DirtControllerInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  _spawnedObjects = record.As<DirtControllerSaveData>().spawnedDirtIndexes;
}

void DirtControllerInit::PostLoad(const PostLoadInitCommonArgs&) {
  for (const int index : std::set<int>(_spawnedDirtIndexes)) SpawnDirtInternal(index);
  PlaceRestoredSpots();
}

void DirtControllerInit::PlaceRestoredSpots() {
  // A spot's record keeps no position: it goes back onto the point that it was spread at.
  const auto points = static_cast<int>(_backing._dirtSpawnTransforms.size());
  for (const auto& [index, id] : std::map<int, ObjectId>(_spawnedObjects)) {
    auto* spot = dynamic_cast<DirtInit*>(resolver().TryGetObjectById(id));
    if (!spot || index < 0 || index >= points) continue;
    HangAt(*spot, *_backing._dirtSpawnTransforms[index]);
  }
}

std::vector<int> DirtControllerInit::FreePoints() const {
  std::vector<int> free;
  for (int index = 0; index < static_cast<int>(_backing._dirtSpawnTransforms.size()); ++index) {
    // A point that a restored spot holds is taken as well.
    if (!_spawnedDirtIndexes.contains(index) && !_spawnedObjects.contains(index)) free.push_back(index);
  }
  return free;
}

SaveDataPtr DirtControllerInit::CreateSaveData() const {
  auto record = std::make_shared<DirtControllerSaveData>();
  record->spawnedDirtIndexes = _spawnedObjects;
  record->location = objectLocation();
  return record;
}

void DirtControllerInit::SpawnDirt() {
  const std::vector<int> free = FreePoints();
  if (free.empty()) return;
  const int index = RandomItem(free);
  SpawnDirtInternal(index);
  _spawnedDirtIndexes.insert(index);
}

void DirtControllerInit::SpawnDirtInternal(int index) {
  const auto& templates = _backing._dirtControllerData->dirtTemplates();
  if (templates.empty()) return;
  Transform& point = *At(_backing._dirtSpawnTransforms, index);
  ObjectInit* spot = Spawning::Spawn(point.position(), RandomItem(templates).address(), resolver());
  if (!spot) return;
  HangAt(*spot, point);
  spot->transform().SetLocalAngle(static_cast<float>(Random::Range(0, kFullTurnDegrees)));
  _spawnedObjects.insert_or_assign(index, spot->GetObjectId());
  // A template is drawn clear like every spot, and a new spot is dirt all the same.
  if (auto* dirt = dynamic_cast<DirtInit*>(spot)) dirt->SetDirtActive(true);
}

}  // namespace Vozira
