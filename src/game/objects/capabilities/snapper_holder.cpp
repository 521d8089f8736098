/*
 * Turns a holder's answer into the proof that `SnapSomethingOnIt` demands, and its current entries
 * into plain lists of objects, snappers and snap types. The lists are built anew at each call, in
 * the order of the entries.
 */
#include "game/objects/capabilities/snapper_holder.h"

namespace Vozira {

Option<CanSnap> AsCanSnap(CanSnapSomethingOnItResult result) {
  using enum CanSnapSomethingOnItResult;
  // A full holder that can still take the object agrees just as `Ok` does; any other answer gives
  // no proof.
  if (result != Ok && result != LimitReachedButCanSnap) return None;
  return CanSnap();
}

std::string SnapperData::ToString() const {
  return FormatText("SnapperData(snappedTo: {}, snapperObject: {}, pair: {})",
                    snappedTo ? &snappedTo->GetInit() : nullptr, snapperObject.get(), pair);
}

std::string HolderData::ToString() const {
  return FormatText("HolderData(holder={}, snapper={}, snapperObject={})",
                    snapperHolder ? Some(snapperHolder->GetInit().name()) : None,
                    snapper ? snapper->GetSnappingTransform().entity().name() : "",
                    snapperObject ? snapperObject->name() : "");
}

std::vector<ObjectInit*> ICustomSnapperHolder::GetMembers() const {
  std::vector<ObjectInit*> members;
  for (const SnappedState& state : currentlySnapped().value()) {
    // An entry with a null object is left out, so positions here need not match those in
    // `currentlySnapped`.
    if (ObjectInit* member = state.holderData.snapperObject.get()) members.push_back(member);
  }
  return members;
}

std::vector<ICustomSnapper*> ICustomSnapperHolder::GetSnappers() const {
  std::vector<ICustomSnapper*> snappers;
  for (const SnappedState& state : currentlySnapped().value()) {
    if (ICustomSnapper* snapper = state.holderData.snapper.get()) snappers.push_back(snapper);
  }
  return snappers;
}

std::vector<SnapperSnapType> ICustomSnapperHolder::GetSnapped() const {
  std::vector<SnapperSnapType> entries;
  for (const ICustomSnapper* snapper : GetSnappers()) {
    // Duplicates stay: snappers with 2 and 3 types give 5 entries.
    std::ranges::copy(snapper->GetSnapTypes(), std::back_inserter(entries));
  }
  return entries;
}

}  // namespace Vozira
