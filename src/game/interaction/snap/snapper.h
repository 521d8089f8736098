/*
 * Splits being a snapper into the part that does the work and a base that passes calls on to it.
 * Snapper holds the snap state and can stand alone as a component or serve inside an owner. An
 * owner derived from ForwardingSnapper returns its inner snapper from innerSnapper, and every call
 * of the interface goes there. Holders then deal with the owner, which the inner snapper names as
 * its backing.
 */
#pragma once

#include <vector>

#include "game/objects/capabilities/snapper.h"
#include "game/objects/forwarders.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Lets its object attach to holders. It saves nothing: the holder remembers the snap.
class Snapper final : public ISerializedInteractable, public ICustomSnapper {
 public:
  // Leaves _backing at this object, so holders know the component itself.
  Snapper() = default;
  /// For a kind of object that is itself the snapper that holders know, and hands the work on to this one. That owner
  /// calls `Initialize` and `PostLoad`.
  Snapper(ICustomSnapper& backing, std::vector<SnapperSnapType> snapTypes, Transform& snapTransform,
          TriggerForwarder* specificTriggerForwarder = nullptr);

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  // A view into _snapTypes, valid only while that vector is left unchanged.
  std::span<const SnapperSnapType> GetSnapTypes() const override { return _snapTypes; }
  // Needs _snapTransform to be set, by Describe or by the longer constructor.
  Transform& GetSnappingTransform() const override { return *_snapTransform; }
  TriggerForwarder* GetSpecificTriggerForwarder() const override { return _specificTriggerForwarder.get(); }
  void SetSpecificTriggerForwarder(TriggerForwarder* forwarder) override;

  IRxVal<Option<SnapperData>> snapData() const override { return _snapData; }
  IRxVal<SnappedToSomethingCondition> snapToSomethingCondition() const override { return _snapToSomethingCondition; }
  // Not part of what ForwardingSnapper passes on, so a caller needs the Snapper itself to read it.
  IRxVal<SnappedToCharacterCondition> snapToCharacterCondition() const { return _snapToCharacterCondition; }

  // Records the snapper's side only; the holder that calls it looks after its own entry.
  void SnapTo_FromHolderOnly(ICustomSnapperHolder& holder, ObjectInit& snapperObject, const ResolvedSnapTypePair& pair,
                             bool isImmediately) override;
  // Undoes both sides, as it also tells the holder. Without a snap it only resets the conditions.
  void TryUnsnap(bool isImmediately) override;

  std::vector<ObjectInit*> GetObjectsCarriedAlong() const override;
  IRxVal<Handle<ObjectInit>> maybeLastItemInASnapperOrObjectGroupChainInit() override;

 private:
  /// Does nothing before post-load.
  void Run(const TriggeredActionsWithTarget& actions, bool isImmediately) const;

  std::vector<SnapperSnapType> _snapTypes;
  Handle<TriggerForwarder> _specificTriggerForwarder;
  Handle<Transform> _snapTransform;

  // A raw pointer, so an owner given as backing must stay at its address for as long as this
  // snapper is used.
  ICustomSnapper* _backing = this;  ///< What holders know it as.
  RxRef<Option<SnapperData>> _snapData;
  // The same value that TryUnsnap(true) sets, so a snapper that was never attached reads like one
  // taken off at once.
  RxRef<SnappedToSomethingCondition> _snapToSomethingCondition{{.isImmediately = true}};
  RxRef<SnappedToCharacterCondition> _snapToCharacterCondition{{.isImmediately = true}};
  // Empty until the chain end is first asked for.
  Option<IRxVal<Handle<ObjectInit>>> _chainEnd;
  bool _isPostLoaded = false;
};

/// Lets content point at an object's snapper.
class SnapperForwarder final : public CustomInteractableObjectForwarder<ICustomSnapper> {};

/// Base of a kind of object that is a snapper through one that it owns.
class ForwardingSnapper : public ICustomSnapper {
 public:
  std::span<const SnapperSnapType> GetSnapTypes() const override { return innerSnapper().GetSnapTypes(); }
  Transform& GetSnappingTransform() const override { return innerSnapper().GetSnappingTransform(); }
  TriggerForwarder* GetSpecificTriggerForwarder() const override {
    return innerSnapper().GetSpecificTriggerForwarder();
  }
  void SetSpecificTriggerForwarder(TriggerForwarder* forwarder) override {
    innerSnapper().SetSpecificTriggerForwarder(forwarder);
  }
  IRxVal<Option<SnapperData>> snapData() const override { return innerSnapper().snapData(); }
  IRxVal<SnappedToSomethingCondition> snapToSomethingCondition() const override {
    return innerSnapper().snapToSomethingCondition();
  }
  void SnapTo_FromHolderOnly(ICustomSnapperHolder& holder, ObjectInit& snapperObject, const ResolvedSnapTypePair& pair,
                             bool isImmediately) override {
    innerSnapper().SnapTo_FromHolderOnly(holder, snapperObject, pair, isImmediately);
  }
  void TryUnsnap(bool isImmediately) override { innerSnapper().TryUnsnap(isImmediately); }
  std::vector<ObjectInit*> GetObjectsCarriedAlong() const override { return innerSnapper().GetObjectsCarriedAlong(); }
  IRxVal<Handle<ObjectInit>> maybeLastItemInASnapperOrObjectGroupChainInit() override {
    return innerSnapper().maybeLastItemInASnapperOrObjectGroupChainInit();
  }

 protected:
  // Called anew for each forwarded call, so it must be able to return a live snapper whenever one
  // is made. That snapper needs this object as its backing, or TryUnsnap would name to the holder
  // a snapper that it does not know.
  virtual ICustomSnapper& innerSnapper() const = 0;
};

}  // namespace Vozira
