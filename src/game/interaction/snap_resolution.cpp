/*
 * Offers a snap while an object is dragged over a holder, and carries it out on release.
 * TryResolveCustomSnapper checks the contact and packs holder, snapper and matched pair into a
 * callback, which hands them to TrySnappingSnapperToHolder. The scene may change between the two,
 * so the callback tests both references and the release checks blocking and asks the holder again.
 */
#include "game/interaction/snap_resolution.h"

#include "game/interaction/carrying.h"
#include "game/interaction/snap/recipes.h"
#include "game/interaction/snap/stacking.h"
#include "game/interaction/trigger_forwarder.h"

namespace Vozira {
namespace {

// No required part means that a touch by any part will do.
bool TouchesBy(const TriggerObject& side, const TriggerForwarder* requiredPart) {
  return !requiredPart || side.forwarder == requiredPart;
}

// The part named by the matched pair wins over the holder's own. Null when neither names one.
const TriggerForwarder* RequiredPartOf(const ICustomSnapperHolder& holder, const ResolvedSnapTypePair& pair) {
  const TriggerForwarder* ofPair = pair.AsDefault() ? pair.AsDefault()->specificTriggerForwarder.get() : nullptr;
  return ofPair ? ofPair : holder.specificTriggerForwarder();
}

}  // namespace

bool TakesPartInSnapping(CanSnapSomethingOnItResult answer) {
  return answer != CanSnapSomethingOnItResult::Disabled &&
         answer != CanSnapSomethingOnItResult::AlreadySnappedToRelatives;
}

Option<ResolvedInteractions> TryResolveCustomSnapper(const TriggerEvaluation& evaluation) {
  if (!evaluation.isBeingDragged) return None;
  ObjectInit& dragged = *evaluation.mainObject.init;
  auto* snapper = dragged.GetProperty<ICustomSnapper>();
  auto* holder = evaluation.secondaryObject.init->GetProperty<ICustomSnapperHolder>();
  if (!snapper || !holder || snapper->IsSnapped()) return None;
  if (!TouchesBy(evaluation.mainObject, snapper->GetSpecificTriggerForwarder())) return None;

  const auto pair = SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes());
  // The pair has to be matched first, since it may decide which part of the holder must be
  // touched.
  if (!pair || !TouchesBy(evaluation.secondaryObject, RequiredPartOf(*holder, *pair))) return None;
  if (!TakesPartInSnapping(holder->CanSnapSomethingOnIt(dragged))) return None;

  const auto onRelease = [snap = HolderData{holder, snapper, dragged, *pair}] {
    if (!snap.snapperHolder || !snap.snapperObject) return OnReleaseResult::ShouldDrop;
    return TrySnappingSnapperToHolder(snap, snap.snapperObject->commonArgs().isLoadingSave);
  };
  return ResolvedInteractions{.type = InteractionType::Snapping, .onRelease = onRelease};
}

OnReleaseResult TrySnappingSnapperToHolder(const HolderData& snap, bool isImmediate) {
  ObjectInit& object = *snap.snapperObject;
  ICustomSnapperHolder& holder = *snap.snapperHolder;
  // Checked before anything is changed, so a blocked object is dropped without having left its
  // carrier.
  if (object.shouldBlockInteractions() || holder.GetInit().shouldBlockInteractions())
    return OnReleaseResult::ShouldDrop;
  // Whatever had it lets go first, as a holder does for an action that sends a thing to another from where it is.
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(isImmediate);

  // The order matters: a recipe with the holder itself comes before the stacking rule, which tries
  // one with the stack's top, and the first success ends the release.
  if (TryCraft(holder, *snap.snapper) || TrySnappingTopItemForStack(holder.GetInit(), *snap.snapper, isImmediate)) {
    return OnReleaseResult::Handled;
  }
  // Asked only now, because another finger may have filled the holder since the contact began.
  const Option<CanSnap> proof = AsCanSnap(holder.CanSnapSomethingOnIt(object));
  // A holder that took part in the contact only for a recipe or its stack gives no proof here, and
  // the object drops.
  if (!proof) return OnReleaseResult::ShouldDrop;
  holder.SnapSomethingOnIt(snap, isImmediate, *proof);
  return OnReleaseResult::Handled;
}

}  // namespace Vozira
