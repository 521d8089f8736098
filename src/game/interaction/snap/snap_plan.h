#pragma once

#include "game/objects/capabilities/snapper_holder.h"

namespace Vozira {

/// A snap that the types allow and the holder has agreed to. It is good until either side changes.
struct SnapPlan {
  /// None when the two do not fit, or the holder refuses.
  static Option<SnapPlan> For(ICustomSnapperHolder& holder, ICustomSnapper& snapper);

  HolderData data;
  CanSnap proof;

  void CarryOut(bool isImmediately) const { data.snapperHolder->SnapSomethingOnIt(data, isImmediately, proof); }
};

/// A plain snap, without recipes or stacking. False when there is no plan for it.
bool TrySnap(ICustomSnapperHolder& holder, ICustomSnapper& snapper, bool isImmediately);

}  // namespace Vozira
