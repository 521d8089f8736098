/*
 * Answers as a holder by passing each call on to the one that innerHolder() names. It stores
 * nothing, so what is snapped, the events and the sorting are those of the inner holder. A derived
 * class changes one answer by overriding that method, but calls made straight to the inner holder
 * do not pass through the override.
 */
#pragma once

#include "game/objects/capabilities/snapper_holder.h"

namespace Vozira {

/// Base of a kind of object that is a holder through one that it owns: a device that seats a doll on its own holder.
/// It overrides only what it changes.
class ForwardingSnapperHolder : public ICustomSnapperHolder {
 public:
  std::span<const HolderSnapType> GetSnapTypes() const override { return innerHolder().GetSnapTypes(); }
  Transform& snapTransform() const override { return innerHolder().snapTransform(); }
  Transform& GetSnapParent(const ObjectInit* snapperObject) const override {
    return innerHolder().GetSnapParent(snapperObject);
  }
  TriggerForwarder* specificTriggerForwarder() const override { return innerHolder().specificTriggerForwarder(); }

  IRxVal<SharedList<SnappedState>> currentlySnapped() const override { return innerHolder().currentlySnapped(); }
  // Subscribers listen to the inner holder itself, so they also hear of snaps that were not made
  // through this object.
  IRxObservable2<SnappedState> onSnap() const override { return innerHolder().onSnap(); }

  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit& snapperObject) override {
    return innerHolder().CanSnapSomethingOnIt(snapperObject);
  }
  // The proof is handed on as it came, so the check above and this call should reach the same
  // inner holder.
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override {
    innerHolder().SnapSomethingOnIt(holderData, isImmediately, proof);
  }
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override { innerHolder().UnSnap_FromSnapperOnly(snapper); }
  void KeepInSightWhereMoved(ObjectInit& held) override { innerHolder().KeepInSightWhereMoved(held); }
  void PlaceForSave() override { innerHolder().PlaceForSave(); }

  std::vector<ObjectInit*> GetMembers() const override { return innerHolder().GetMembers(); }
  void Sort(bool isInitial) override { innerHolder().Sort(isInitial); }
  // The depth goes on without adding one: 2 arrives as 2, so forwarding does not count as a level.
  float Depth(int recursionDepth) const override { return innerHolder().Depth(recursionDepth); }
  Option<ObjectInFront> objectInFront() const override { return innerHolder().objectInFront(); }
  Option<SizeRestriction> sizeRestriction() const override { return innerHolder().sizeRestriction(); }
  void UpdateSortingPosition(Vector2 delta) override { innerHolder().UpdateSortingPosition(delta); }
  std::vector<ObjectInit*> GetAllRelatedObjects() const override { return innerHolder().GetAllRelatedObjects(); }

 protected:
  // Asked anew on each call and returned by reference, so there must be a holder whenever a method
  // here is used.
  virtual ICustomSnapperHolder& innerHolder() const = 0;
};

}  // namespace Vozira
