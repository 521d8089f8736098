#pragma once

#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/interaction/snap/core_snapper_holder.h"
#include "game/interaction/snap/snapper.h"
#include "game/objects/object_init.h"

namespace Vozira {

/// The place on a doll that a part of a machine on a line, such as a needle or a pulse clip, snaps onto. A doll has no
/// holder of her own for such a part, so the machine keeps this one for her: it takes the part's snapper with a
/// character snap, with its sounds and its "snap" event, and keeps the part where it was let go on her, in front of
/// her, as she moves. Towards those who hear of the snap it is the doll. It remembers nothing in a save.
class CharacterSnapPlace final : public CoreSnapperHolder {
 public:
  static constexpr float kInFront = 0.01f;  ///< World units between the doll's front and the part on her.

  CharacterSnapPlace();

  /// The sounds and effects of a snap and an unsnap.
  void Describe(Fields& fields);
  void Initialize(ObjectInit& machine) { _core.Init(machine); }
  /// The sounds come from the part.
  void PostLoad(Transform& part) { _core.PostLoad(part); }

  /// The doll that a part let go at that point snaps onto, if any.
  static ObjectInit* CharacterAt(Vector2 point);
  /// Snaps the machine's snapper onto the doll, with the part where it is now. False when they do not fit, or the
  /// place is taken.
  bool TrySnapOnto(ObjectInit& character, ICustomSnapper& snapper);
  /// Keeps the part on its doll; call it each frame. False when it was on a doll who has gone, or gone into the tray:
  /// the snapper is then told, and the part is the caller's again.
  bool Follow();

  /// The doll while the part is on one, else the machine.
  ObjectInit& GetInit() const override;
  Lifetime& lifetime() const override { return _core.GetInit().lifetime(); }

  Transform& snapTransform() const override { return GetInit().transform(); }

  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit& snapperObject) override;
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override;

 private:
  const SnapperHolderBase& core() const override { return _core; }

  SnapperHolderBase _core;
  Handle<ObjectInit> _character;  ///< Set a moment before the snap, and until the unsnap.
  Handle<Transform> _part;
  Vector3 _offset{0, 0, 0};  ///< From the doll to the part.
};

/// A part of a machine on a line, as the rules drag it: let go over a doll, its snapper snaps onto her; let go
/// anywhere else, it goes back to its place. Picking it up takes it off her.
class CharacterSnapPart final : public ForwardingDraggable {
 public:
  CharacterSnapPart(ObjectInit& owner, ReturnToPlaceDraggable& part, ICustomSnapper& snapper, CharacterSnapPlace& place)
      : _owner(owner), _part(part), _snapper(snapper), _place(place) {}

  ObjectInit& GetInit() const override { return _owner; }
  void Fall(bool immediately) override;

  /// Picking the part up takes it off its doll, for as long as the owner lives.
  void PostLoad();
  /// Keeps the part on its doll; call it each frame.
  void Follow();

 private:
  IDraggable& innerDraggable() const override { return _part; }
  void TakeOff(bool isImmediately);

  ObjectInit& _owner;
  ReturnToPlaceDraggable& _part;
  ICustomSnapper& _snapper;
  CharacterSnapPlace& _place;
};

}  // namespace Vozira
