#include "game/devices/dispensers/object_spawner.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/interaction/carrying.h"
#include "game/objects/object_resolver.h"
#include "game/objects/temporary_parent.h"

namespace Vozira {
namespace {

/// Units from the spawn point within which a thing that it made still stands where it came out: the save keeps its
/// place to a float's rounding.
constexpr float kAtTheSpawnPoint = 0.001f;

}  // namespace

void ObjectSpawnerSaveData::Serialize(RecordFields& fields) {
  fields.Add("spwn", inits);
  LocatedSaveData::Serialize(fields);
}

std::vector<ObjectId> ObjectSpawnerSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = PresentIds(inits);
  ids.push_back(location.GetObjectId());
  return ids;
}

void ObjectSpawner::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_spawnerBehaviour", _spawnerBehaviour);
  fields.Add("spawnTransform", _spawnTransform).Required();
  fields.Add("_atLimitActions", _atLimitActions).Required();
}

std::unique_ptr<ObjectInit> ObjectSpawner::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<ObjectSpawnerInit>(*this, args);
}

ObjectSpawnerInit::ObjectSpawnerInit(ObjectSpawner& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  try {
    Deref(backing.spawnerBehaviour()).Initialize(*this, *this);
    _behaviour = backing.spawnerBehaviour();
  } catch (const std::exception&) {
    Log::Error(FormatText("Object spawner is not set up -> {0}", GetObjectId()));
  }
  backing.atLimitActions().Initialize(*this);
}

void ObjectSpawnerInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  for (const ObjectId& id : PresentIds(record.As<ObjectSpawnerSaveData>().inits)) {
    if (resolver().TryGetObjectById(id)) _spawnedObjects.emplace_back(id);
  }
}

void ObjectSpawnerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  if (_behaviour && _behaviour->WaitsForAFinger()) TakeBackWhatWaitsAtTheSpawnPoint();
  if (_behaviour) _behaviour->PostLoad();
}

// What it made and no finger has taken yet was saved where it stood, with nothing carrying it, and a load builds it
// there at the top of the scene: back under the spawn point, it waits there as before instead of falling out. It goes
// to the spawn point's own place, where it came out, since the storey's first sort moves the spawn point in depth, and
// what waits there with it. What a dispenser lays out is not taken back: the first visit of its storey lets it come
// down, where it shows and hides nothing, since under the spawn point nothing would ever let it out again.
void ObjectSpawnerInit::TakeBackWhatWaitsAtTheSpawnPoint() {
  Transform& spawnPoint = _backing.spawnTransform();
  for (const ObjectId& id : PresentIds(_spawnedObjects)) {
    ObjectInit* object = resolver().TryGetObjectById(id);
    if (!object || object->transform().parent() || Carrying::CarrierOf(*object) || object->IsInObjectGroup() ||
        object->maybeSpecialLocationRx().value()) {
      continue;
    }
    if (Distance(Vector2(object->position()), Vector2(spawnPoint.position())) <= kAtTheSpawnPoint) {
      TemporaryParent::Adopt(spawnPoint, object->transform());
      object->transform().SetLocalPosition({0, 0, 0});
    }
  }
}

SaveDataPtr ObjectSpawnerInit::CreateSaveData() const {
  auto record = std::make_shared<ObjectSpawnerSaveData>();
  // A load would drop those that are gone, so that the next save would differ.
  for (const ObjectId& id : PresentIds(_spawnedObjects)) {
    if (resolver().TryGetObjectById(id)) record->inits.emplace_back(id);
  }
  record->location = objectLocation();
  return record;
}

Option<TouchResult> ObjectSpawnerInit::GetActiveDraggablePart(const TouchContext& touch) {
  if (!_behaviour) return None;
  _wasAtItsLimit = false;
  Option<TouchResult> result = _behaviour->GetActiveDraggablePart(touch.ray);
  // Its "not now" has answered the touch, which is then its own: the hive behind the honey must not close as well.
  if (!result && _wasAtItsLimit) return TouchResult{this, TouchResolveType::Consumed};
  return result;
}

Option<std::vector<ClickableData>> ObjectSpawnerInit::GetActiveClickableParts() {
  return _behaviour ? _behaviour->GetActiveClickableParts() : None;
}

std::vector<ObjectInit*> ObjectSpawnerInit::MadeAndHere() const {
  std::vector<ObjectInit*> made;
  for (const ObjectId& id : PresentIds(_spawnedObjects)) {
    if (ObjectInit* object = resolver().TryGetObjectById(id)) made.push_back(object);
  }
  return made;
}

void ObjectSpawnerInit::AnswerAtItsLimit() {
  // Not while it still answers the last ask: a finger held on it asks again at every touch.
  if (!_backing.atLimitActions().isPlaying()) _backing.atLimitActions().Start(commonArgs());
}

ObjectInit* ObjectSpawnerInit::SpawnObject(const TemplateAddress& address) {
  if (!Spawning::HasRoomFor(MadeAndHere())) {
    _wasAtItsLimit = true;
    AnswerAtItsLimit();
    return nullptr;
  }
  Transform& spawnPoint = _backing.spawnTransform();
  ObjectInit* object = Spawning::Spawn(spawnPoint.position(), address, resolver());
  if (!object) return nullptr;
  TemporaryParent::Adopt(spawnPoint, object->transform());
  object->transform().SetRotation(RotationZ(0));
  // A dispenser that is used all day must not keep the id of everything that it ever gave.
  std::erase_if(_spawnedObjects, [this](const SavedId& id) { return !id || !resolver().TryGetObjectById(*id); });
  _spawnedObjects.emplace_back(object->GetObjectId());
  return object;
}

}  // namespace Vozira
