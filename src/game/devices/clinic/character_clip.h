#pragma once

#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/objects/object_init.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// A part of a machine on a line, such as a pulse clip or a needle, as the rules drag it. Dolls are no holders, so
/// let go over a doll it stays on that doll and follows it each frame, until it is picked up again or the doll goes
/// away; let go anywhere else it falls as its own draggable does.
class CharacterClip final : public ForwardingDraggable {
 public:
  static constexpr float kInFront = 0.01f;  ///< World units between the doll's front and the part on it.

  CharacterClip(ObjectInit& owner, ReturnToPlaceDraggable& part) : _owner(owner), _part(part) {}

  ObjectInit& GetInit() const override { return _owner; }
  void Fall(bool immediately) override;

  /// Picking the part up takes it off its doll, for as long as the owner lives.
  void PostLoad();
  /// Keeps the part on its doll; call it each frame.
  void Follow();
  /// True while the part is on a doll.
  IRxVal<bool> onCharacter() const { return _onCharacter; }

 private:
  IDraggable& innerDraggable() const override { return _part; }
  void TakeOff();

  ObjectInit& _owner;
  ReturnToPlaceDraggable& _part;
  RxRef<bool> _onCharacter{false};
  Handle<ObjectInit> _character;
  Vector3 _offset{0, 0, 0};  ///< From the doll to the part, while it is on one.
};

}  // namespace Vozira
