/*
 * Keeps the registry of a scene's objects, from building them on a load to writing them out for a
 * save. A load builds the objects that have records, then the remaining scene objects, and only
 * then applies the saved records, so that restoring one can look up the others. Post-load is a
 * separate call that has to follow. Objects spawned later arrive through the holder's event and
 * are built, announced and post-loaded in one go. The indexes by description, id and source are
 * filled together in Build and emptied together in Unindex, which also runs when an entity is
 * destroyed.
 */
#include "game/objects/object_resolver.h"

#include "core/lists.h"
#include "core/log.h"
#include "engine/scene/scene.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "game/objects/spawning.h"
#include "game/world/culling.h"

namespace Vozira {
namespace {

Option<ItemPositionRuntime> SpecialLocationOf(const ISaveData& record) {
  return record.GetObjectWorldPosition().FlatMap(&ItemPositionSaveData::ToRuntime);
}

/// False when the record is of another kind, or failed.
bool ApplyRecord(ObjectInit& object, const ISaveData& record, const RestoreContext& context) {
  // A failure is logged and stays with its object, so SetupStates goes on to the next record.
  // Something thrown that is no std::exception passes through and ends the load in Create.
  try {
    record.Restore(object, context);
    return true;
  } catch (const WrongRecordError&) {
    Log::Error(record.DescribeMismatch(object));
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
  return false;
}

/// A record that fails before it has placed its object leaves it where the load parked it, out of every finger's
/// reach, and a save would write it there.
void PutAsideIfParked(ObjectInit& object) {
  const Option<ItemPositionRuntime> place = object.maybeSpecialLocationRx().value();
  const bool waitsForItsTab = place && place->AsLocationInTab();
  // An object under a parent is placed by that parent, and one bound for a tab is still waiting
  // for it. Only a loose object at the parking place counts as forgotten.
  if (object.transform().parent() || waitsForItsTab || !IsWhereALoadParks(object.position())) return;
  PutAside(object, FormatText("No record put `{}` anywhere.", object.name()));
}

}  // namespace

std::unique_ptr<ObjectResolver> ObjectResolver::Create(std::span<const SpawnResult> spawnResults,
                                                       std::span<InteractableObjectHolder* const> sceneHolders,
                                                       const InteractableObjectInitParameters& initParameters,
                                                       const GameSceneServices& services) {
  std::unique_ptr<ObjectResolver> resolver(new ObjectResolver(initParameters, services));
  try {
    // Saved objects go first: a scene object that has a record is then already built, and
    // BuildUnsavedSceneObjects passes over its holder.
    const Records saved = resolver->BuildSavedObjects(spawnResults);
    const Records unsaved = resolver->BuildUnsavedSceneObjects(sceneHolders);
    resolver->SetupStates(saved, unsaved);
  } catch (...) {
    // The objects built so far refer to this registry, so they cannot stay behind.
    for (ObjectInit* object : resolver->objects()) object->entity().DestroyNow();
    // The registry is still alive while the objects are destroyed, so their callbacks can take
    // them out of it. It is freed as the exception leaves this function.
    throw;
  }
  return resolver;
}

// The common arguments refer back to this registry, and the objects keep a reference to those
// arguments. The registry must therefore stay at one address for as long as its objects are in
// use.
ObjectResolver::ObjectResolver(const InteractableObjectInitParameters& initParameters,
                               const GameSceneServices& services)
    : _initParameters(initParameters),
      _commonArgs{.scene = services.scene,
                  .resolver = *this,
                  .cameraController = initParameters.gameCamera,
                  .floorManager = services.floorManager,
                  .sortingEventHandler = services.sortingEventHandler,
                  .audioManager = initParameters.audio,
                  .cullingManager = initParameters.objectCullingManager,
                  .particlesPool = initParameters.particlesPool,
                  .disableSortingWhenDropped = services.disableSortingWhenDropped,
                  .isLoadingSave = initParameters.isLoadingSave,
                  .uiManager = services.uiManager,
                  .storageTray = services.storageTray,
                  .recipes = services.recipes},
      _interactedObjects(services.interactedObjects) {
  InteractableObjectHolder::onObjectSpawned().Subscribe(_lifetime.tracker(),
                                                        [this](const Handle<InteractableObjectHolder>& holder) {
                                                          // A failure must not end the subscription.
                                                          if (holder) Log::Guard([&] { AddSpawnable(*holder); });
                                                        });
}

ObjectResolver::~ObjectResolver() = default;

ObjectResolver::Records ObjectResolver::BuildSavedObjects(std::span<const SpawnResult> spawnResults) {
  Records records;
  for (const auto& [record, holder] : spawnResults) {
    if (const ObjectInit* object = BuildOnLoad(*holder, Deref(record).GetLocation(), SpecialLocationOf(*record))) {
      // Entered only for an object that was built, so the record of a discarded duplicate cannot
      // replace that of the object that was kept.
      records[object->GetObjectId()] = record;
    }
  }
  return records;
}

ObjectResolver::Records ObjectResolver::BuildUnsavedSceneObjects(
    std::span<InteractableObjectHolder* const> sceneHolders) {
  Records records;
  for (InteractableObjectHolder* holder : sceneHolders) {
    if (holder->interactableInit() || holder->entity().isDoomed()) continue;
    const Option<StaticObjectId> id = holder->GetSource().AsSceneObjectId();
    if (!id) {
      Log::Error(FormatText("{} should have a scene location, but had: {} ", holder->name(), holder->GetSource()));
    } else if (const ObjectInit* object = BuildOnLoad(*holder, SceneLocation{*id}, None)) {
      // Taken before any saved record is applied, so it describes the object as the scene built
      // it. SetupStates offers it for look-up but does not apply it.
      records[*id] = object->CreateSaveData();
    }
  }
  return records;
}

ObjectInit* ObjectResolver::BuildOnLoad(InteractableObjectHolder& holder, const ObjectLocation& location,
                                        const Option<ItemPositionRuntime>& specialLocation) {
  if (!_objectsById.contains(location.GetObjectId())) return &Build(holder, location, specialLocation);

  Log::Error(FormatText("Two objects have the id `{}`. The first is kept, and `{}` is discarded.",
                        location.GetObjectId(), holder.entity().path()));
  // Two records of one scene object share their holder.
  if (!holder.interactableInit()) {
    // Destroy can leave the entity standing for a while, unlike DestroyNow, so the duplicate is
    // switched off first.
    holder.entity().SetActive(false);
    holder.entity().Destroy();
  }
  return nullptr;
}

void ObjectResolver::SetupStates(const Records& saved, const Records& unsaved) {
  // Looks among the saved records first and then the unsaved ones, and gives null for an id in
  // neither. It refers to both maps, so the context must not be kept beyond the load.
  const auto findRecord = [&](const ObjectId& id) -> const ISaveData* {
    return (saved.Get(id) | unsaved.Get(id)).GetOrDefault().get();
  };
  const RestoreContext context{_commonArgs, findRecord};
  for (const auto& [id, record] : saved) {
    // Restoring one object can destroy another.
    ObjectInit* object = TryGetObjectById(id);
    if (!object) continue;
    if (!ApplyRecord(*object, *record, context)) PutAsideIfParked(*object);
    const auto* positioned = dynamic_cast<const PositionedSaveData*>(record.get());
    // Noted whether or not the record could be applied.
    if (positioned && !positioned->baseSaveData.positionRead.empty()) {
      _placesRead.push_back({*object, positioned->baseSaveData.positionRead});
    }
  }
}

// The id must be free, or the older object would lose its place in the index by id; both callers
// check this. The update interfaces are asked for after construction, when a cast can see the
// finished type.
ObjectInit& ObjectResolver::Build(InteractableObjectHolder& holder, const ObjectLocation& location,
                                  const Option<ItemPositionRuntime>& specialLocation) {
  ObjectInit& object = holder.BuildObject({holder, location, _initParameters, _commonArgs, specialLocation});
  const Entry entry{&object, object.GetUpdatable(), object.GetFixedUpdatable()};
  _entries[&object.backing()] = entry;
  _objectsById[object.GetObjectId()] = &object;
  _objectsBySource[object.GetSource()].push_back(&object);
  if (entry.updatable) _runUpdateOn.push_back(entry.updatable);
  if (entry.fixedUpdatable) _runFixedUpdateOn.push_back(entry.fixedUpdatable);

  // The registry may be gone before the entity, so the callback holds a handle to it and does
  // nothing once that is empty.
  object.tracker().Track([resolver = Handle(*this), &object] {
    if (resolver) resolver->OnEntityDestroyed(object);
  });
  return object;
}

ObjectInit* ObjectResolver::AddSpawnable(InteractableObjectHolder& holder) {
  // The load may have built this holder's object already, and a second one must not replace it.
  if (holder.interactableInit()) return nullptr;
  const Option<TemplateAddress> address = holder.GetSource().AsTemplateAddress();
  if (!address) {
    Log::Error(FormatText("Scene objects can not be added. Location={}, holder={}", holder.GetSource(), holder.name()));
    return nullptr;
  }

  // An app that is started with a fixed seed draws the ids of its last run again.
  SpawnableLocation location = SpawnableLocation::GenerateNew(*address);
  while (_objectsById.contains(location.spawnableObjectId)) location = SpawnableLocation::GenerateNew(*address);
  holder.entity().SetName(location.spawnableObjectId.v);

  ObjectInit& object = Build(holder, location, None);
  // Listeners hear of the object when it can already be found in the registry but before its
  // post-load has run.
  _objectWasAdded.Push(object);
  PostLoadOnce(object);
  return &object;
}

void ObjectResolver::PostLoad() {
  for (ObjectInit* object : objects()) Log::Guard([&] { PostLoadOnce(*object); });
}

void ObjectResolver::PostLoadOnce(ObjectInit& object) {
  Entry* entry = _entries.Find(&object.backing());
  // The mark is set before the call, so an object spawned during the load is not post-loaded again
  // by PostLoad, and one whose post-load throws is not tried a second time. An object that has
  // left the registry has no entry and is skipped.
  if (entry && !std::exchange(entry->isPostLoaded, true)) object.PostLoad(_commonArgs);
}

// Both walks go by index, because objects come and go during them.
void ObjectResolver::Update() {
  // The size is read anew at each step, so an object added during the walk is updated in the same
  // walk.
  for (std::size_t i = 0; i < _runUpdateOn.size(); ++i) _runUpdateOn[i]->Update();
}

void ObjectResolver::FixedUpdate() {
  for (std::size_t i = 0; i < _runFixedUpdateOn.size(); ++i) _runFixedUpdateOn[i]->FixedUpdate();
}

void ObjectResolver::DeleteObject(ObjectInit& object) {
  // Leaves the indexes first, so listeners no longer find the object here. The entity itself is
  // not destroyed; when it is, OnEntityDestroyed stops at Contains and nothing is announced twice.
  Unindex(object);
  _objectWasRemoved.Push(object);
  if (IStorageTray* tray = _commonArgs.storageTray) tray->RemoveItem(object, true);
  _commonArgs.cullingManager.UnregisterObject(object, CullingRemoveReason::Unregister);
}

void ObjectResolver::Unindex(ObjectInit& object) {
  // A copy, because the two update pointers are still needed after the entry is erased.
  const Option<Entry> entry = _entries.Get(&object.backing());
  if (!entry) return;
  _entries.erase(&object.backing());
  _objectsById.erase(object.GetObjectId());
  TryRemove(_runUpdateOn, entry->updatable);
  TryRemove(_runFixedUpdateOn, entry->fixedUpdatable);

  // Build enters the object here together with its entry, so the list must exist; at would throw
  // otherwise.
  std::vector<ObjectInit*>& siblings = _objectsBySource.at(object.GetSource());
  TryRemove(siblings, &object);
  if (siblings.empty()) _objectsBySource.erase(object.GetSource());
}

void ObjectResolver::OnEntityDestroyed(ObjectInit& object) {
  if (!Contains(object)) return;
  // When the whole scene ends, only the indexes are cleared: listeners, tray and culling are not
  // told, and no carrier is left.
  if (_commonArgs.scene.lifetime().hasEnded()) return Unindex(object);
  DeleteObject(object);
  // A carrier that lives on must not keep an entry for it.
  const Entity* parent = object.entity().parent();
  if (parent && !parent->isDoomed()) object.LeaveCarrier(true);
}

SaveFiles ObjectResolver::CreateSaveFiles() const {
  SaveFiles files;
  for (const ObjectInit* object : objects()) {
    // What is on its way out would come back whole at the next start, and no longer counted by what made it.
    if (Spawning::IsOnItsWayOut(*object)) continue;
    SaveDataPtr record = object->CreateSaveData();
    const SpawnableLocation* spawned = Deref(record).GetLocation().AsSpawnable();
    if (spawned && spawned->templateAddress.v.empty()) {
      Log::Error("Error trying to save the object, address is empty for object " + object->name() + ".");
      continue;
    }
    // Records with a special place go to the character selection file, the others to the main
    // save. The place is read before the record is moved away.
    SaveFile& file = SpecialLocationOf(*record) ? files.characterSelection : files.mainSave;
    file.saveDatas.push_back(std::move(record));
  }
  return files;
}

ObjectInit* ObjectResolver::TryGetObjectInit(const InteractableObjectBase* objectBase, bool logErrorIfNone) const {
  if (!objectBase) {
    Log::Error("objectBase is null!");
    return nullptr;
  }
  if (const Entry* entry = _entries.Find(objectBase)) return entry->object;
  if (logErrorIfNone) {
    Log::Error(FormatText("Could not find initialized object {}, debugName={}!", QualifiedTypeName(typeid(*objectBase)),
                          objectBase->debugName));
  }
  return nullptr;
}

ObjectInit* ObjectResolver::TryGetObjectInit(const Handle<InteractableObjectHolder>& holder,
                                             bool logErrorIfNone) const {
  if (holder) return TryGetObjectInit(&holder->interactableObject(), logErrorIfNone);
  // A handle whose holder was destroyed is empty but still differs from one that was never set.
  // The first is logged only on request; the second goes to the other overload as a null pointer,
  // which is logged whatever the flag says.
  const bool wasDestroyed = holder != Handle<InteractableObjectHolder>();
  if (!wasDestroyed) return TryGetObjectInit(static_cast<const InteractableObjectBase*>(nullptr));
  if (logErrorIfNone) Log::Error("Could not find initialized object InteractableObjectBase, debugName=(destroyed)!");
  return nullptr;
}

ObjectInit* ObjectResolver::TryGetObjectById(const ObjectId& objectId) const {
  return _objectsById.Get(objectId).GetOrDefault();
}

bool ObjectResolver::Contains(const ObjectInit& object) const { return _entries.contains(&object.backing()); }

// Returns a snapshot, so callers can add or remove objects while they go through it.
std::vector<ObjectInit*> ObjectResolver::objects() const {
  std::vector<ObjectInit*> objects;
  objects.reserve(_entries.size());
  for (const auto& [description, entry] : _entries) objects.push_back(entry.object);
  return objects;
}

std::vector<ObjectInit*> ObjectResolver::GetObjectsFrom(const InteractableObjectHolderRef& source) const {
  return _objectsBySource.Get(source).GetOrDefault();
}

}  // namespace Vozira
