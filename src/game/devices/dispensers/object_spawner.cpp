#include "game/devices/dispensers/object_spawner.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/object_resolver.h"
#include "game/objects/temporary_parent.h"

namespace Vozira {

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
}

void ObjectSpawnerInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  for (const ObjectId& id : PresentIds(record.As<ObjectSpawnerSaveData>().inits)) {
    if (resolver().TryGetObjectById(id)) _spawnedObjects.emplace_back(id);
  }
}

void ObjectSpawnerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  if (_behaviour) _behaviour->PostLoad();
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
  return _behaviour ? _behaviour->GetActiveDraggablePart(touch.ray) : None;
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

ObjectInit* ObjectSpawnerInit::SpawnObject(const TemplateAddress& address) {
  if (!Spawning::HasRoomFor(MadeAndHere())) return nullptr;
  Transform& spawnPoint = _backing.spawnTransform();
  ObjectInit* object = Spawning::Spawn(spawnPoint.position(), address, resolver());
  if (!object) return nullptr;
  TemporaryParent::Adopt(spawnPoint, object->transform());
  object->transform().SetRotation(RotationZ(0));
  _spawnedObjects.emplace_back(object->GetObjectId());
  return object;
}

}  // namespace Vozira
