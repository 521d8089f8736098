#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tweening/ease.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// The objects that a black hole's spawner has made and that still exist.
struct BlackHoleSpawnerSaveData {
  std::vector<SavedId> inits;
  std::string uniqueId;

  void Serialize(RecordFields& fields);
};

/// Keeps making objects for the hologram of a black hole, while that is shown.
class BlackHoleSpawner {
 public:
  void Describe(Fields& fields);

 private:
  friend class BlackHoleSpawnerInit;

  std::vector<InteractableObjectHolderBundleAssetRef> _objectsToSpawn;
  Handle<Transform> _spawnPosition;
  float _initialDelay = 2;   ///< Seconds before the first.
  float _spawnInterval = 4;  ///< Seconds between two.
  std::uint32_t _objectLimit = 5;
  std::string _uniqueId;  ///< Names it in saves; it never changes.
};

/// The running side of a black hole's spawner.
class BlackHoleSpawnerInit {
 public:
  /// `isShown` tells whether the hologram is switched on.
  BlackHoleSpawnerInit(BlackHoleSpawner& backing, ObjectInit& owner, ICustomSnapperHolder& holder,
                       std::function<bool()> isShown);

  const std::string& uniqueId() const { return _backing._uniqueId; }
  bool HasSpawned(const ObjectInit& object) const;

  /// `onDestroy` hears of every object of the house that is about to go.
  void PostLoad(std::function<void(const ObjectInit&)> onDestroy);
  ObjectInit* SpawnRandomObject();
  BlackHoleSpawnerSaveData CreateSaveData() const;
  void SetStateFromSave(const BlackHoleSpawnerSaveData& record);

 private:
  static Task<> SetupSpawning(BlackHoleSpawnerInit& spawner, Handle<ObjectInit> owner);
  void SnapOrDropObject(ObjectInit& object);

  BlackHoleSpawner& _backing;
  Handle<ObjectInit> _owner;
  Handle<ICustomSnapperHolder> _holder;
  std::function<bool()> _isShown;
  std::vector<Handle<ObjectInit>> _spawnedObjects;  ///< The oldest first.
};

/// What a black hole does with what comes near its middle.
class BlackHole {
 public:
  void Describe(Fields& fields);

 private:
  friend class BlackHoleInit;

  float _blackHoleRange = 1;      ///< Units from the middle within which a thing is swallowed, and it is spewed out.
  float _destroyDuration = 0.5f;  ///< Seconds.
  Ease _destroyEase = Ease::InCubic;
  float _easeOvershoot = 1;
  Option<int> _maybeAutoSpewOutLimit = 10;
  TriggeredActions _effectsOnDestroy;
  TriggeredActions _effectsAfterDestroy;
  Handle<Transform> _destroyedObjectsParent;  ///< Keeps what was swallowed out of sight.
  Option<std::vector<BlackHoleSpawner>> _objectSpawners;
};

/// The running side of a black hole. What it swallows stays snapped to its holder, hidden, until it is spewed out.
class BlackHoleInit {
 public:
  BlackHoleInit(BlackHole& backing, ObjectInit& owner, ICustomSnapperHolder& holder, IAnimation& snapAnimation,
                const std::function<bool()>& isShown);
  BlackHoleInit(const BlackHoleInit&) = delete;
  BlackHoleInit& operator=(const BlackHoleInit&) = delete;

  void PostLoad();
  /// Throws out the five oldest hidden things, and some new ones when few are hidden.
  void SpewOut();

  std::vector<std::unique_ptr<BlackHoleSpawnerInit>>& objectSpawners() { return _objectSpawners; }
  const std::vector<Handle<ObjectInit>>& destroyedObjects() const { return _destroyedObjectsList; }

 private:
  static Task<> CheckIfFakeDestroy(BlackHoleInit& blackHole, Handle<ObjectInit> owner, Handle<ObjectInit> object,
                                   Handle<ICustomSnapper> snapper, AnimationDispose stopPlacement);
  static Task<> FakeDestroyObject(BlackHoleInit& blackHole, Handle<ObjectInit> owner, Handle<ObjectInit> object,
                                  std::shared_ptr<bool> cancelled);
  void Watch(const SnappedState& state);
  /// For what the holder already holds as the board is restored.
  bool TryHideAtOnce(const SnappedState& state);
  bool IsWithinReach(const ObjectInit& object) const;
  bool IsSpawnedHere(const ObjectInit& object) const;
  void ToggleObjects(const std::vector<Handle<ObjectInit>>& objects, bool on);
  void Hide(ObjectInit& object, Vector3 scale);
  Vector3 RandomPointNearMiddle() const;

  BlackHole& _backing;
  Handle<ObjectInit> _owner;
  Handle<ICustomSnapperHolder> _snapperHolder;
  Vector2 _center{0, 0};  ///< In the snap parent's space.
  std::vector<std::unique_ptr<BlackHoleSpawnerInit>> _objectSpawners;
  std::vector<Handle<ObjectInit>> _destroyedObjectsList;  ///< The oldest first.
};

}  // namespace Vozira
