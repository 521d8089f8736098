#pragma once

#include <span>
#include <vector>

#include "game/objects/property.h"
#include "game/objects/snap_types.h"
#include "game/states/condition_records.h"
#include "reactive/rx_val.h"

namespace Vozira {

class ICustomSnapperHolder;

/// Where a snapper is snapped.
struct SnapperData {
  Handle<ICustomSnapperHolder> snappedTo;
  Handle<ObjectInit> snapperObject;
  ResolvedSnapTypePair pair;

  bool operator==(const SnapperData&) const = default;
  std::string ToString() const;
};

/// Lets an object attach to a holder. The holder's `SnapSomethingOnIt` is the only way on, and `TryUnsnap` the only way
/// off.
class ICustomSnapper : public virtual IProperty {
 public:
  /// In the designer's order.
  virtual std::span<const SnapperSnapType> GetSnapTypes() const = 0;
  virtual Transform& GetSnappingTransform() const = 0;
  /// The one part by which it snaps, or null when any will do.
  virtual TriggerForwarder* GetSpecificTriggerForwarder() const = 0;
  virtual void SetSpecificTriggerForwarder(TriggerForwarder* forwarder) = 0;

  virtual IRxVal<Option<SnapperData>> snapData() const = 0;
  Option<SnapperData> IsSnapped() const { return snapData().value(); }
  virtual IRxVal<SnappedToSomethingCondition> snapToSomethingCondition() const = 0;

  virtual void SnapTo_FromHolderOnly(ICustomSnapperHolder& holder, ObjectInit& snapperObject,
                                     const ResolvedSnapTypePair& pair, bool isImmediately) = 0;
  virtual void TryUnsnap(bool isImmediately) = 0;

  /// What comes along with it: the related objects of its object's holder, and then the objects of its object's group.
  virtual std::vector<ObjectInit*> GetObjectsCarriedAlong() const = 0;
  /// The lowest object of the chain of snaps, which is the one that is dragged when the whole chain moves.
  virtual IRxVal<Handle<ObjectInit>> maybeLastItemInASnapperOrObjectGroupChainInit() = 0;
};

}  // namespace Vozira
