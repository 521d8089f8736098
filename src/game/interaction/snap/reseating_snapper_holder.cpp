/*
 * Reseats an occupant by taking it off and snapping it again while a flag mutes the holder's side.
 * With the flag set, both overrides skip the forwarding holder, so the snapper's state changes but
 * the holder's entry does not. With it clear, snaps and unsnaps pass through as usual.
 */
#include "game/interaction/snap/reseating_snapper_holder.h"

#include <array>

#include "game/interaction/carrying.h"
#include "game/objects/snap_types.h"

namespace Vozira {

void ReseatingSnapperHolder::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) {
  if (!_isReseating) return ForwardingSnapperHolder::SnapSomethingOnIt(holderData, isImmediately, proof);
  holderData.snapper->SnapTo_FromHolderOnly(*this, *holderData.snapperObject, holderData.resolvedPair, isImmediately);
}

void ReseatingSnapperHolder::UnSnap_FromSnapperOnly(ICustomSnapper& snapper) {
  if (!_isReseating) ForwardingSnapperHolder::UnSnap_FromSnapperOnly(snapper);
}

void ReseatingSnapperHolder::Reseat(const HolderSnapType& pose) {
  const SharedList<SnappedState> snapped = currentlySnapped().value();
  if (snapped.empty()) return;
  // Only the first entry is seated again.
  const HolderData seated = (*snapped.begin()).holderData;
  if (!seated.snapper || !seated.snapperObject) return;

  const std::array types{pose};
  const Option<ResolvedSnapTypePair> pair = SnapTypes::TryInteractSnapTypes(types, seated.snapper->GetSnapTypes());
  if (!pair) {
    // She gets off, out of the holder's list too, and lands rather than hang where she sat.
    ICustomSnapper* snapper = seated.snapper.get();
    return Carrying::LetFallOutOf(*seated.snapperObject, [snapper] { snapper->TryUnsnap(true); }, false);
  }

  _isReseating = true;
  // This calls back into UnSnap_FromSnapperOnly, so the flag must be set already.
  seated.snapper->TryUnsnap(true);
  // Unsnapping runs actions and notifies others, so both handles are checked again before use.
  if (seated.snapper && seated.snapperObject) {
    SnapSomethingOnIt({Handle<ICustomSnapperHolder>(*this), seated.snapper, seated.snapperObject, *pair}, true,
                      *AsCanSnap(CanSnapSomethingOnItResult::Ok));
  }
  _isReseating = false;
}

}  // namespace Vozira
