/*
 * Runs each click on a button as one Dispense task: the actions before, the pair's animation,
 * laying the object out, the actions after. Initialize builds the buttons and has to run before
 * PostLoad, which subscribes to them.
 */
#include "game/devices/dispensers/click_and_spawn.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"

namespace Vozira {

void ClickableSpawnerPair::Describe(Fields& fields) {
  fields.Add("_clickablePart", _clickablePart).Required();
  fields.Add("_objectToSpawn", _objectToSpawn).Required();
  fields.Add("_animator", _animator).Required();
  fields.Add("_parameterName", _parameterName).NonEmpty();
  fields.Add("_duration", _duration);
}

Task<> ClickableSpawnerPair::PlayAnimation() const {
  _animator->SetTrigger(_parameterName);
  // The wait is _duration and not the animation's real end, so the two have to be kept in step.
  co_await Delay(_duration);
}

void ClickAndSpawn::Describe(Fields& fields) {
  fields.Add("_spawnerPairs", _spawnerPairs).NonEmpty();
  fields.Add("_maybeTriggerActionsBeforeSpawn", _maybeTriggerActionsBeforeSpawn);
  fields.Add("_maybeTriggerActionsAfterSpawn", _maybeTriggerActionsAfterSpawn);
}

void ClickAndSpawn::Initialize(IObjectSpawner& objectSpawner, ObjectInit& init) {
  SpawnerBehaviourBase::Initialize(objectSpawner, init);
  for (const auto& pair : _spawnerPairs) {
    _buttons.push_back({std::make_shared<ClickablePartInit>(pair->clickablePart(), init)});
  }
  _maybeTriggerActionsBeforeSpawn.Initialize(init);
  _maybeTriggerActionsAfterSpawn.Initialize(init);
}

void ClickAndSpawn::PostLoad() {
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    // Buttons and pairs share their index. The handle is copied into the callback, which outlives
    // the loop.
    _buttons[i].init->onClick().Subscribe(
        init().tracker(), [this, pair = _spawnerPairs[i]] { Spawn(init().lifetime(), Dispense(pair)); });
  }
}

Task<> ClickAndSpawn::Dispense(Handle<ClickableSpawnerPair> pair) {
  // Held to the end of the task, so that a second click's actions begin after the first's have
  // finished.
  const Semaphore::Permit turn = co_await _semaphore.Acquire();
  co_await _maybeTriggerActionsBeforeSpawn.InvokeAction(init().commonArgs());
  co_await pair->PlayAnimation();
  LayOut(pair->objectToSpawn().address());
  co_await _maybeTriggerActionsAfterSpawn.InvokeAction(init().commonArgs());
}

}  // namespace Vozira
