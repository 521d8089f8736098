#include "game/devices/clinic/character_clip.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"

namespace Vozira {
namespace {

/// The doll under that point, if any.
ObjectInit* CharacterAt(Vector2 point) {
  for (Collider* collider : Physics::OverlapPointAll(point)) {
    const auto* forwarder = collider->entity().GetComponent<TriggerForwarder>();
    ObjectInit* object = forwarder ? forwarder->parentObject() : nullptr;
    if (object && object->HasProperty<ICharacter>()) return object;
  }
  return nullptr;
}

/// The depth of the doll's frontmost drawing.
float FrontOf(const ObjectInit& character) {
  float front = character.position().z;
  for (const Renderer* renderer : character.entity().GetComponentsInChildren<Renderer>()) {
    front = std::min(front, renderer->transform().position().z);
  }
  return front;
}

}  // namespace

void CharacterClip::Fall(bool immediately) {
  const Vector3 part = GetTransform().position();
  if (ObjectInit* character = CharacterAt({part.x, part.y})) {
    // The machine goes back to its own depth, however long its part stays on the doll.
    _part.ReturnToDepth();
    _character = *character;
    // In front of the doll, or the doll would hide it and take the touch that should lift it off.
    _offset = Vector3(part.x, part.y, FrontOf(*character) - kInFront) - character->position();
    _onCharacter.Set(true);
    return Follow();
  }
  _part.Fall(immediately);
}

void CharacterClip::PostLoad() {
  _part.draggedCondition().Subscribe(_owner.tracker(), [this](const DraggedCondition& drag) {
    if (drag.isDragged) TakeOff();
  });
}

void CharacterClip::Follow() {
  if (!_onCharacter.value()) return;
  if (!_character || !_character->entity().activeInHierarchy()) {
    TakeOff();
    return _part.Fall(false);
  }
  GetTransform().SetPosition(_character->position() + _offset);
}

void CharacterClip::TakeOff() {
  _character = {};
  _onCharacter.Set(false);
}

}  // namespace Vozira
