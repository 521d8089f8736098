/*
 * Turns button clicks into scrolling a display or handing out the object that it shows. Initialize
 * passes the sprites on in the order of the spawn list, so the display's index also picks the
 * object. Each click starts its own task on the lifetime of the dispenser's init.
 */
#include "game/devices/dispensers/select_and_spawn.h"

#include "engine/content/fields.h"

namespace Vozira {

void SelectAndSpawn::SelectAndSpawnObjectPair::Describe(Fields& fields) {
  fields.Add("_spawnObject", spawnObject).Required();
  fields.Add("_objectSprite", objectSprite);
}

void SelectAndSpawn::Describe(Fields& fields) {
  fields.Add("_leftButton", _leftButton).Required();
  fields.Add("_rightButton", _rightButton).Required();
  fields.Add("_spawnButton", _spawnButton).NonEmpty();
  fields.Add("_display", _display).Required();
  fields.Add("_maybeSpawnSound", _maybeSpawnSound);
  auto soundTransform = fields.Add("_soundTransform", _soundTransform);
  // This test needs the sound to have been read already, so the sound's field comes first.
  if (_maybeSpawnSound) soundTransform.Required();
  fields.Add("_beforeSpawnActions", _beforeSpawnActions);
  fields.Add("_afterSpawnActions", _afterSpawnActions);
  fields.Add("_spawnObjects", _spawnObjects).NonEmpty();
}

void SelectAndSpawn::Initialize(IObjectSpawner& objectSpawner, ObjectInit& init) {
  SpawnerBehaviourBase::Initialize(objectSpawner, init);
  std::vector<AssetRef<Sprite>> pictures;
  pictures.reserve(_spawnObjects.size());
  for (const SelectAndSpawnObjectPair& pair : _spawnObjects) pictures.push_back(pair.objectSprite);
  _display->Initialize(std::move(pictures));

  AddButton(*_leftButton, [this] { return _display->ScrollToTheLeft(); });
  AddButton(*_rightButton, [this] { return _display->ScrollToTheRight(); });
  for (const auto& part : _spawnButton) AddButton(*part, [this] { return Dispense(); });
  if (_maybeSpawnSound) _spawnSound = {init.audio(), *_soundTransform, _maybeSpawnSound};
}

// It takes a function that makes a task, not a task, because each click needs a fresh one.
void SelectAndSpawn::AddButton(ClickablePart& part, std::function<Task<>()> onClick) {
  _buttons.push_back({std::make_shared<ClickablePartInit>(part, init())});
  _buttons.back().init->onClick().Subscribe(
      init().tracker(), [this, onClick = std::move(onClick)] { Spawn(init().lifetime(), onClick()); });
}

Task<> SelectAndSpawn::Dispense() {
  _spawnSound.PlayOnce();
  co_await RunEach(_beforeSpawnActions);
  // The index is read after the actions before it have run, so a scroll begun meanwhile changes
  // what comes out. If one of those actions throws, nothing is laid out.
  LayOut(At(_spawnObjects, _display->currentIndex().value()).spawnObject.address());
  co_await RunEach(_afterSpawnActions);
}

// The list is taken by value: the coroutine's own copy of the shared pointers keeps the actions
// alive while it is suspended.
Task<> SelectAndSpawn::RunEach(Actions actions) const {
  for (const auto& action : actions) co_await action->OnTrigger({.commonArgs = init().commonArgs()});
}

}  // namespace Vozira
