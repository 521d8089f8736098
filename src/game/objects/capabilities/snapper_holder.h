#pragma once

#include <span>
#include <vector>

#include "game/interaction/placement_animation.h"
#include "game/objects/capabilities/object_group.h"
#include "game/objects/capabilities/snapper.h"

namespace Vozira {

/// What a holder answers to an object that wants to snap on.
enum class CanSnapSomethingOnItResult {
  Ok,
  SizeRestriction,
  HandheldAlreadySnapped,     ///< The object is the doll that holds the holder.
  AlreadySnappedToRelatives,  ///< The two already carry one another, or are carried together.
  LimitReachedAndCantSnap,
  LimitReachedButCanSnap,  ///< The oldest will have to go.
  Disabled,                ///< It never takes a dragged object.
};

/// Proof that a holder was asked, and agreed.
class CanSnap {
  friend Option<CanSnap> AsCanSnap(CanSnapSomethingOnItResult result);

  CanSnap() = default;
};

/// None for an answer that refuses.
Option<CanSnap> AsCanSnap(CanSnapSomethingOnItResult result);

/// One snap, as the holder knows it.
struct HolderData {
  Handle<ICustomSnapperHolder> snapperHolder;
  /// What the object answers to `GetProperty<ICustomSnapper>`. The entry is found by it when it leaves.
  Handle<ICustomSnapper> snapper;
  Handle<ObjectInit> snapperObject;
  ResolvedSnapTypePair resolvedPair;

  std::string ToString() const;
};

/// An entry of a holder.
struct SnappedState {
  HolderData holderData;
  /// Stops the object on its way into place.
  AnimationDispose animationDispose;
};

/// A place that snappers attach to.
class ICustomSnapperHolder : public virtual IObjectGroup {
 public:
  /// In the designer's order.
  virtual std::span<const HolderSnapType> GetSnapTypes() const = 0;
  /// Where snapped objects go.
  virtual Transform& snapTransform() const = 0;
  /// The same, for a holder with several places. `snapperObject` may be null.
  virtual Transform& GetSnapParent(const ObjectInit* /*snapperObject*/) const { return snapTransform(); }
  /// The one part that takes snappers, or null when any will do.
  virtual TriggerForwarder* specificTriggerForwarder() const = 0;

  /// The oldest first.
  virtual IRxVal<SharedList<SnappedState>> currentlySnapped() const = 0;
  virtual IRxObservable2<SnappedState> onSnap() const = 0;

  /// Snap types are not its business: match them with `SnapTypes::TryInteractSnapTypes`.
  virtual CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit& snapperObject) = 0;
  virtual void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) = 0;
  virtual void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) = 0;
  /// What it holds has come to its place by another way than a child's hand, as what a recipe makes of what it held:
  /// what that hides, or what hides it, comes down again where it shows. Most holders place nothing in sight.
  virtual void KeepInSightWhereMoved(ObjectInit& /*held*/) {}
  /// What it holds has been given a thing to hold there, as a doll on the sofa given a pile of plates, and stands in
  /// the pose that holds it: where it keeps each where it was let go, beside the others, that one moves along to sit
  /// clear of them with all it holds, or comes down where it has no room. Whether it still holds it.
  virtual bool KeepClearOfOthers(ObjectInit& /*held*/, bool /*isImmediately*/) { return true; }
  /// For a save: what it was given a moment ago and is still on its way comes to its place at once, and what it would
  /// hide there, or what hides it, comes down where it shows, as it would have once there. Most holders have no way.
  virtual void PlaceForSave() {}

  /// Snapshots of `currentlySnapped`.
  std::vector<ObjectInit*> GetMembers() const override;
  std::vector<ICustomSnapper*> GetSnappers() const;
  /// The entries of all snapped snappers.
  std::vector<SnapperSnapType> GetSnapped() const;
};

}  // namespace Vozira
