#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/ordered_map.h"
#include "game/objects/common_args.h"
#include "game/objects/property.h"
#include "game/save/save_file.h"
#include "reactive/subject2.h"

namespace Vozira {

class InteractableObjectBase;
class InteractableObjectHolder;
class Interactions;

/// A record of the save, and the holder that it belongs to.
struct SpawnResult {
  SaveDataPtr saveData;
  Handle<InteractableObjectHolder> holder;
};

/// An object whose record put it at a plain position read from a file, and where in the file that position stands.
struct PlaceRead {
  Handle<ObjectInit> object;
  std::string where;
};

/// What a scene's objects are given besides their init parameters. A pointer is null in a scene without such a thing.
struct GameSceneServices {
  Scene& scene;
  IFloorManager& floorManager;
  SortingEventHandler& sortingEventHandler;
  bool& disableSortingWhenDropped;
  UIManagerInit* uiManager = nullptr;
  IStorageTray* storageTray = nullptr;
  RecipesSO* recipes = nullptr;
  Interactions* interactedObjects = nullptr;
};

/// The registry of a game scene's objects. It builds, finds, updates and saves them, and owns none: an object leaves it
/// when it is deleted or its entity is destroyed. Lists come in the order of registration.
class ObjectResolver {
 public:
  /// Builds the saved objects and then the scene's unsaved ones, and applies the records. Call `PostLoad` next.
  static std::unique_ptr<ObjectResolver> Create(std::span<const SpawnResult> spawnResults,
                                                std::span<InteractableObjectHolder* const> sceneHolders,
                                                const InteractableObjectInitParameters& initParameters,
                                                const GameSceneServices& services);
  ~ObjectResolver();

  /// Post-loads each object that has not been yet. A failure is logged, and the others go on.
  void PostLoad();
  void Update();
  void FixedUpdate();
  SaveFiles CreateSaveFiles() const;
  /// Once: the objects that the load put at plain positions read from a file, in the order of their records.
  std::vector<PlaceRead> TakePlacesRead() { return std::exchange(_placesRead, {}); }

  /// Gives a new instance of a template an identity, and builds and post-loads its object. Null for a holder that has
  /// its object already, or that belongs to the scene.
  ObjectInit* AddSpawnable(InteractableObjectHolder& holder);
  /// Forgets the object. It frees nothing.
  void DeleteObject(ObjectInit& object);

  // These give null for an object that is not registered.
  ObjectInit* TryGetObjectInit(const InteractableObjectBase* objectBase, bool logErrorIfNone = true) const;
  /// The holder may be empty or dead.
  ObjectInit* TryGetObjectInit(const Handle<InteractableObjectHolder>& holder, bool logErrorIfNone = true) const;
  ObjectInit* TryGetObjectById(const ObjectId& objectId) const;
  bool Contains(const ObjectInit& object) const;

  /// A snapshot of all objects.
  std::vector<ObjectInit*> objects() const;
  /// A snapshot of the one scene object, or of all objects of the template.
  std::vector<ObjectInit*> GetObjectsFrom(const InteractableObjectHolderRef& source) const;

  /// Objects adopted after `Create`, before they are post-loaded.
  IRxObservable2<Handle<ObjectInit>> objectWasAdded() const { return _objectWasAdded; }
  /// Silent while the scene unloads.
  IRxObservable2<Handle<ObjectInit>> objectWasRemoved() const { return _objectWasRemoved; }

  const PostLoadInitCommonArgs& commonArgs() const { return _commonArgs; }
  SortingEventHandler& sortingEventHandler() const { return _commonArgs.sortingEventHandler; }
  /// Null in a scene without an interactions manager.
  Interactions* interactedObjects() const { return _interactedObjects; }
  Lifetime& lifetime() const { return _lifetime; }

 private:
  /// What the registry knows of one object.
  struct Entry {
    ObjectInit* object = nullptr;
    IUpdatable* updatable = nullptr;
    IFixedUpdatable* fixedUpdatable = nullptr;
    bool isPostLoaded = false;
  };

  using Records = OrderedMap<ObjectId, SaveDataPtr>;

  ObjectResolver(const InteractableObjectInitParameters& initParameters, const GameSceneServices& services);

  Records BuildSavedObjects(std::span<const SpawnResult> spawnResults);
  Records BuildUnsavedSceneObjects(std::span<InteractableObjectHolder* const> sceneHolders);
  void SetupStates(const Records& saved, const Records& unsaved);
  ObjectInit* BuildOnLoad(InteractableObjectHolder& holder, const ObjectLocation& location,
                          const Option<ItemPositionRuntime>& specialLocation);
  ObjectInit& Build(InteractableObjectHolder& holder, const ObjectLocation& location,
                    const Option<ItemPositionRuntime>& specialLocation);
  void PostLoadOnce(ObjectInit& object);
  void Unindex(ObjectInit& object);
  void OnEntityDestroyed(ObjectInit& object);

  InteractableObjectInitParameters _initParameters;
  PostLoadInitCommonArgs _commonArgs;
  Interactions* _interactedObjects;
  OrderedMap<const InteractableObjectBase*, Entry> _entries;
  OrderedMap<ObjectId, ObjectInit*> _objectsById;
  OrderedMap<InteractableObjectHolderRef, std::vector<ObjectInit*>> _objectsBySource;
  std::vector<IUpdatable*> _runUpdateOn;
  std::vector<IFixedUpdatable*> _runFixedUpdateOn;
  Subject2<Handle<ObjectInit>> _objectWasAdded;
  Subject2<Handle<ObjectInit>> _objectWasRemoved;
  mutable Lifetime _lifetime;
  std::vector<PlaceRead> _placesRead;
};

}  // namespace Vozira
