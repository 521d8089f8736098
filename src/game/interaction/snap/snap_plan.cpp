/*
 * Matches snap types first and asks the holder second, so a holder is never asked about a pair
 * that cannot fit. The holder's answer becomes the proof that SnapSomethingOnIt takes, and TrySnap
 * uses it at once.
 */
#include "game/interaction/snap/snap_plan.h"

namespace Vozira {

Option<SnapPlan> SnapPlan::For(ICustomSnapperHolder& holder, ICustomSnapper& snapper) {
  const auto pair = SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper.GetSnapTypes());
  if (!pair) return None;
  const Option<CanSnap> proof = AsCanSnap(holder.CanSnapSomethingOnIt(snapper.GetInit()));
  if (!proof) return None;
  return SnapPlan{{holder, snapper, snapper.GetInit(), *pair}, *proof};
}

bool TrySnap(ICustomSnapperHolder& holder, ICustomSnapper& snapper, bool isImmediately) {
  const Option<SnapPlan> plan = SnapPlan::For(holder, snapper);
  if (plan) plan->CarryOut(isImmediately);
  return plan.isSome();
}

}  // namespace Vozira
