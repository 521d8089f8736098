#pragma once

#include "game/actions/clickable_part.h"
#include "game/devices/dispensers/objects_display.h"
#include "game/devices/dispensers/spawner_behaviour.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

/// A dispenser with two buttons to browse its pictures, and others that hand out the object shown.
class SelectAndSpawn final : public SpawnerBehaviourBase {
 public:
  /// An object on offer, and its picture.
  struct SelectAndSpawnObjectPair {
    void Describe(Fields& fields);

    InteractableObjectHolderBundleAssetRef spawnObject;
    AssetRef<Sprite> objectSprite;
  };

  void Describe(Fields& fields) override;
  void Initialize(IObjectSpawner& objectSpawner, ObjectInit& init) override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() const override { return _buttons; }

 private:
  using Actions = std::vector<std::shared_ptr<TriggeredAction>>;

  void AddButton(ClickablePart& part, std::function<Task<>()> onClick);
  Task<> Dispense();
  /// Unlike an action list, a failure ends the run.
  Task<> RunEach(Actions actions) const;

  Handle<ClickablePart> _leftButton;
  Handle<ClickablePart> _rightButton;
  std::vector<Handle<ClickablePart>> _spawnButton;
  Handle<ObjectsDisplay> _display;
  AssetRef<AudioContainer> _maybeSpawnSound;
  Handle<Transform> _soundTransform;
  Actions _beforeSpawnActions;
  Actions _afterSpawnActions;
  std::vector<SelectAndSpawnObjectPair> _spawnObjects;

  std::vector<ClickableData> _buttons;
  LazySound _spawnSound;
};

}  // namespace Vozira
