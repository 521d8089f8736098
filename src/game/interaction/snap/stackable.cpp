/*
 * Blocks an object's own drag while it sits between others in a pile, and lifts the block when it
 * no longer does. PostLoad zips the object's own snap with the load that it holds, and each new
 * pair goes to UpdateDragging, which asks IsInsideAPile before it touches the draggable.
 */
#include "game/interaction/snap/stackable.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/snap/snapper.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/edibles.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {

void Stackable::Describe(Fields& fields) { fields.Add("_specificSnapType", _specificSnapType); }

void Stackable::PostLoad(const PostLoadInitCommonArgs&) {
  const auto* snapper = GetInit().GetProperty<ICustomSnapper>();
  const auto* holder = GetInit().GetProperty<ICustomSnapperHolder>();
  if (!snapper || !holder) {
    return Log::Error(FormatText("{} Stackable has missing properties!\nRequired:{}, {}, {}", GetInit(),
                                 QualifiedTypeName(typeid(Draggable)), QualifiedTypeName(typeid(Snapper)),
                                 QualifiedTypeName(typeid(SnapperHolder))));
  }
  RxValOps::ZipSubscribe(
      snapper->snapData(), holder->currentlySnapped(), GetInit().tracker(),
      [this](const Option<SnapperData>& snap, const SharedList<SnappedState>& load) { UpdateDragging(snap, load); });
}

// The snap below and at least one entry of the load above must share a type. With no specific type
// set, A below and A above make a pile, while A below and only B above do not. An empty load never
// does.
bool Stackable::IsInsideAPile(const SnapperData& snap, const SharedList<SnappedState>& load) const {
  const DefaultSnapPair* below = snap.pair.AsDefault();
  if (!below || (_specificSnapType && below->snapType != _specificSnapType)) return false;
  return std::ranges::any_of(load, [below](const SnappedState& entry) {
    const DefaultSnapPair* above = entry.holderData.resolvedPair.AsDefault();
    return above && above->snapType == below->snapType;
  });
}

void Stackable::UpdateDragging(const Option<SnapperData>& snap, const SharedList<SnappedState>& load) const {
  auto* draggable = GetInit().GetProperty<IDraggable>();
  if (!draggable) return;
  if (!snap || !IsInsideAPile(*snap, load)) return draggable->Enable(kBlockerId);

  // The bottom of a sandwich, and any food on a dish, lifts off with all that is on it.
  const auto* food = GetInit().GetProperty<IFood>();
  if (food && food->isStackWithItemOnTop()) return;
  // Like must lie on like: food on food, or non-food on non-food. Food on a plate that is no food
  // compares true with false, so no block is added.
  if ((food != nullptr) == snap->snappedTo->GetInit().HasProperty<IFood>()) draggable->Disable(kBlockerId);
}

}  // namespace Vozira
