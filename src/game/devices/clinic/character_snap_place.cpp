/*
 * Puts a machine's part on the doll it is let go over and holds it there until it is picked up or
 * the doll goes away. A release enters through the part's Fall, which finds a doll under the part
 * and asks the place to snap onto her; with no doll or no fit, the part's own draggable takes
 * over. The place remembers the doll and an offset from her, and the per-frame Follow turns these
 * into a position.
 */
#include "game/devices/clinic/character_snap_place.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"

namespace Vozira {
namespace {

/// The depth of the doll's frontmost drawing.
float FrontOf(const ObjectInit& character) {
  float front = character.position().z;
  // Smaller z is nearer the viewer, so the minimum is the front. A doll with no renderers answers
  // with her own depth.
  for (const Renderer* renderer : character.entity().GetComponentsInChildren<Renderer>()) {
    front = std::min(front, renderer->transform().position().z);
  }
  return front;
}

}  // namespace

CharacterSnapPlace::CharacterSnapPlace() : _core({CharacterHolderType{}}) {}

ObjectInit* CharacterSnapPlace::CharacterAt(Vector2 point) {
  for (Collider* collider : Physics::OverlapPointAll(point)) {
    const auto* forwarder = collider->entity().GetComponent<TriggerForwarder>();
    ObjectInit* object = forwarder ? forwarder->parentObject() : nullptr;
    // Where dolls overlap, the first one in the order the physics query gives wins.
    if (object && object->HasProperty<ICharacter>()) return object;
  }
  return nullptr;
}

void CharacterSnapPlace::Describe(Fields& fields) { _core.Describe(fields); }

ObjectInit& CharacterSnapPlace::GetInit() const { return _character ? *_character : _core.GetInit(); }

bool CharacterSnapPlace::TrySnapOnto(ObjectInit& character, ICustomSnapper& snapper) {
  const Option<ResolvedSnapTypePair> pair = SnapTypes::TryInteractSnapTypes(GetSnapTypes(), snapper.GetSnapTypes());
  if (!pair || !currentlySnapped().value().empty()) return false;
  // The doll must be set before the question below, since CanSnapSomethingOnIt answers Disabled
  // without one.
  _character = character;
  const Option<CanSnap> proof = AsCanSnap(CanSnapSomethingOnIt(snapper.GetInit()));
  SnapSomethingOnIt({Handle<ICustomSnapperHolder>(*this), snapper, snapper.GetInit(), *pair}, false, *proof);
  return true;
}

bool CharacterSnapPlace::Follow() {
  const SharedList<SnappedState> snapped = currentlySnapped().value();
  if (snapped.empty()) return true;
  if (_character && _character->entity().activeInHierarchy() && _part) {
    _part->SetPosition(_character->position() + _offset);
    return true;
  }
  if (const Handle<ICustomSnapper>& snapper = (*snapped.begin()).holderData.snapper) snapper->TryUnsnap(false);
  return false;
}

CanSnapSomethingOnItResult CharacterSnapPlace::CanSnapSomethingOnIt(const ObjectInit&) {
  if (!_character) return CanSnapSomethingOnItResult::Disabled;
  return currentlySnapped().value().empty() ? CanSnapSomethingOnItResult::Ok
                                            : CanSnapSomethingOnItResult::LimitReachedAndCantSnap;
}

void CharacterSnapPlace::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap) {
  Transform& part = holderData.snapper->GetSnappingTransform();
  const Vector3 at = part.position();
  // In front of the doll, or she would hide it and take the touch that should lift it off.
  _part = part;
  // Only the depth changes: with the doll at (2, 1, 5), her front at 4.8 and the part at (2.5,
  // 1.5, 3), the offset is (0.5, 0.5, -0.21).
  _offset = Vector3(at.x, at.y, FrontOf(*_character) - kInFront) - _character->position();
  _core.SnapSomethingOnIt({holderData, NothingToStop}, isImmediately);
  if (!isImmediately) LogSnapEvent(*holderData.snapperObject, GetInit());
  Follow();
}

void CharacterSnapPlace::UnSnap_FromSnapperOnly(ICustomSnapper& snapper) {
  // The part never left its machine.
  _core.UnSnapInPlace_FromSnapperOnly(snapper);
  // Cleared after the core's unsnap, so that GetInit still gives the doll while that runs.
  _character = {};
  _part = {};
}

void CharacterSnapPart::Fall(bool immediately) {
  // The place must be empty first, or TrySnapOnto would refuse the part.
  TakeOff(immediately);
  const Vector3 at = GetTransform().position();
  if (ObjectInit* character = CharacterSnapPlace::CharacterAt({at.x, at.y})) {
    // The machine goes back to its own depth, however long its part stays on the doll.
    _part.ReturnToDepth();
    if (_place.TrySnapOnto(*character, _snapper)) return;
  }
  _part.Fall(immediately);
}

void CharacterSnapPart::PostLoad() {
  _part.draggedCondition().Subscribe(_owner.tracker(), [this](const DraggedCondition& drag) {
    if (drag.isDragged) TakeOff(drag.isImmediately);
  });
}

void CharacterSnapPart::Follow() {
  // This calls the inner draggable's fall, not the Fall above, so a part that lost its doll does
  // not look for another one beneath it.
  if (!_place.Follow()) _part.Fall(false);
}

void CharacterSnapPart::TakeOff(bool isImmediately) {
  // The check lets a pick-up and the Fall that follows it both call this.
  if (_snapper.IsSnapped()) _snapper.TryUnsnap(isImmediately);
}

}  // namespace Vozira
