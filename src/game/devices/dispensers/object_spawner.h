#pragma once

#include <memory>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/devices/dispensers/click_and_drag.h"

namespace Vozira {

/// What a dispenser has handed out.
struct ObjectSpawnerSaveData final : LocatedSaveData {
  std::vector<SavedId> inits;

  SaveDataType GetDataType() const override { return SaveDataType::ObjectSpawner; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A dispenser. Its behaviour decides when a new object appears at its spawn point.
class ObjectSpawner final : public InteractableObjectBase {
 public:
  using SaveData = ObjectSpawnerSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  SpawnerBehaviourBase* spawnerBehaviour() const { return _spawnerBehaviour.get(); }
  Transform& spawnTransform() const { return *_spawnTransform; }
  /// How it says "not now" when it has as many things out as it may, a shake and a sound, so that a child who asks for
  /// one more is answered all the same.
  const TriggeredActions& atLimitActions() const { return _atLimitActions; }

 private:
  std::unique_ptr<SpawnerBehaviourBase> _spawnerBehaviour = std::make_unique<ClickAndDrag>();
  Handle<Transform> _spawnTransform;
  TriggeredActions _atLimitActions;
};

/// The running side of a dispenser.
class ObjectSpawnerInit final : public ObjectInit, public IObjectSpawner {
 public:
  ObjectSpawnerInit(ObjectSpawner& backing, const ObjectInitArgs& args);

  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  Option<TouchResult> GetActiveDraggablePart(const TouchContext& touch) override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  ObjectInit* SpawnObject(const TemplateAddress& address) override;
  void AnswerAtItsLimit() override;
  /// How many of the things that it handed out it keeps in mind: at most those that are still there, and the next.
  std::size_t rememberedCount() const { return _spawnedObjects.size(); }

 private:
  void TakeBackWhatWaitsAtTheSpawnPoint();
  /// What it made that is still in the house.
  std::vector<ObjectInit*> MadeAndHere() const;

  ObjectSpawner& _backing;
  SpawnerBehaviourBase* _behaviour = nullptr;  ///< Null when it could not be set up.
  bool _wasAtItsLimit = false;                 ///< At the last ask, which its "not now" answered.
  std::vector<SavedId> _spawnedObjects;        ///< Those that are gone are dropped by a save, a load and a spawn.
};

}  // namespace Vozira
