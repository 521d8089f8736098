#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/async/semaphore.h"
#include "game/actions/clickable_part.h"
#include "game/devices/dispensers/spawner_behaviour.h"

namespace Vozira {

/// One button of a dispenser, the object that it stands for, and the animation that brings that out.
class ClickableSpawnerPair final : public Component {
 public:
  void Describe(Fields& fields) override;

  ClickablePart& clickablePart() const { return *_clickablePart; }
  const InteractableObjectHolderBundleAssetRef& objectToSpawn() const { return _objectToSpawn; }
  Task<> PlayAnimation() const;

 private:
  Handle<ClickablePart> _clickablePart;
  InteractableObjectHolderBundleAssetRef _objectToSpawn;
  Handle<Animator> _animator;
  std::string _parameterName;  ///< A trigger.
  float _duration = 0;
};

/// A dispenser with a button for each object. It serves one click at a time, and the others wait their turn.
class ClickAndSpawn final : public SpawnerBehaviourBase {
 public:
  void Describe(Fields& fields) override;
  void Initialize(IObjectSpawner& objectSpawner, ObjectInit& init) override;
  void PostLoad() override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() const override { return _buttons; }

 private:
  Task<> Dispense(Handle<ClickableSpawnerPair> pair);

  std::vector<Handle<ClickableSpawnerPair>> _spawnerPairs;
  TriggeredActions _maybeTriggerActionsBeforeSpawn;
  TriggeredActions _maybeTriggerActionsAfterSpawn;

  std::vector<ClickableData> _buttons;  ///< In the order of the pairs.
  Semaphore _semaphore;
};

}  // namespace Vozira
