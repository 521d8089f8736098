/*
 * Sends what is dropped on a stack to its top and keeps a closing top item above it.
 * TrySnappingTopItemForStack first tries a recipe at the top, then slips the dropped stack under
 * the top item, covers it with a newly spawned one, or snaps it plainly. Filling serves the first
 * two of these: its bottom joins the old stack, and its top receives the top item.
 */
#include "game/interaction/snap/stacking.h"

#include "game/interaction/snap/recipes.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"

namespace Vozira {
namespace {

constexpr std::string_view kTopItemBlockerId = "Top of stack should not be draggable";

/// Null when any object of the stack is blocked.
ObjectInit* TopOfUsableStack(ObjectInit& bottom) {
  std::vector<ObjectInit*> stack = bottom.GetASingleStackOfSnapperHolderStackedObjects();
  // With the bottom put in, the list is never empty: a lone object is its own top, and the bottom
  // is checked for blocking too.
  stack.insert(stack.begin(), &bottom);
  return std::ranges::any_of(stack, &ObjectInit::shouldBlockInteractions) ? nullptr : stack.back();
}

/// A dropped stack that is to go under a top item.
struct Filling {
  ICustomSnapper& bottom;
  ICustomSnapperHolder& top;
  bool isImmediate;

  /// Does nothing, and says so, unless the top item fits on the filling too.
  bool TrySnapBetween(ICustomSnapperHolder& below, ICustomSnapper& topItem) const {
    return SnapPlan::For(top, topItem) && TrySnap(below, bottom, isImmediate);
  }

  bool TrySlipUnder(ObjectInit& topItem) const;
  bool TrySnapAndCover(ICustomSnapperHolder& below, const TemplateAddress& topItemAddress) const;
};

bool Filling::TrySlipUnder(ObjectInit& topItem) const {
  auto* snapper = topItem.GetProperty<ICustomSnapper>();
  if (!snapper || !snapper->IsSnapped()) return false;
  // Read before the unsnap, because the holder is reached through the very snap that is about to
  // end.
  ICustomSnapperHolder& below = *snapper->IsSnapped()->snappedTo;
  snapper->TryUnsnap(true);

  const bool isPlaced = TrySnapBetween(below, *snapper);
  // With cheese under a lid and ham dropped, the lid comes off, ham goes on the cheese and the lid
  // on the ham. If the ham is refused, the lid goes back on the cheese at once.
  const bool isCovered = isPlaced ? TrySnap(top, *snapper, isImmediate) : TrySnap(below, *snapper, true);
  // A top item that found no place is loose now, so the blocker that TrySnapAndCover may have put
  // on it must go before it falls.
  if (auto* draggable = topItem.GetProperty<IDraggable>(); draggable && !isCovered) {
    draggable->Enable(kTopItemBlockerId);
    draggable->Fall(false);
  }
  // Tells of the filling alone, whether or not the top item got back on.
  return isPlaced;
}

bool Filling::TrySnapAndCover(ICustomSnapperHolder& below, const TemplateAddress& topItemAddress) const {
  const Vector3 position = bottom.GetInit().position();
  ObjectInit* topItem = Spawning::Spawn(position, topItemAddress, bottom.GetInit().resolver());
  if (!topItem) return false;
  if (auto* draggable = topItem->GetProperty<IDraggable>()) draggable->Disable(kTopItemBlockerId);
  topItem->SetSortingPosition(position, false);

  auto* snapper = topItem->GetProperty<ICustomSnapper>();
  const bool isPlaced = snapper && TrySnapBetween(below, *snapper);
  // A spawned top item that does not end up on the filling is destroyed, but a filling already
  // placed stays, and the result is still true.
  if (!isPlaced || !TrySnap(top, *snapper, isImmediate)) Spawning::Destroy(*topItem);
  return isPlaced;
}

}  // namespace

// Goes down one snap at each call, and ends with none at the first thing that is no food, such as
// a plate, or at food that is not snapped.
Option<TemplateAddress> FindTopItemAtTheBottomOfStack(const ObjectInit& object) {
  const auto* food = object.GetProperty<IFood>();
  if (!food) return None;
  if (Option<TemplateAddress> topItem = food->isStackWithItemOnTop()) return topItem;
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  if (!snapper || !snapper->IsSnapped()) return None;
  return FindTopItemAtTheBottomOfStack(snapper->IsSnapped()->snappedTo->GetInit());
}

bool TrySnappingTopItemForStack(ObjectInit& base, ICustomSnapper& snapper, bool isImmediate) {
  ObjectInit* top = TopOfUsableStack(base);
  const auto* food = snapper.GetInit().GetProperty<IFood>();
  if (!top || (food && food->isStackWithItemOnTop())) return false;
  auto* topHolder = top->GetProperty<ICustomSnapperHolder>();
  if (topHolder && TryCraft(*topHolder, snapper)) return true;

  const ObjectInit* newTop = TopOfUsableStack(snapper.GetInit());
  auto* newTopHolder = newTop ? newTop->GetProperty<ICustomSnapperHolder>() : nullptr;
  if (!newTopHolder) return false;

  const Filling filling{snapper, *newTopHolder, isImmediate};
  const Option<TemplateAddress> topItem = FindTopItemAtTheBottomOfStack(*top);
  // The stack is closed already when its top was made from the very template that closes it.
  if (topItem && topItem == top->GetSource().AsTemplateAddress()) return filling.TrySlipUnder(*top);
  if (!topHolder) return false;
  // Each top taken off and left about would otherwise be followed by a new one at the next filling.
  const bool makesTop = topItem && Spawning::HasRoomFor(*topItem, base.resolver());
  return makesTop ? filling.TrySnapAndCover(*topHolder, *topItem) : TrySnap(*topHolder, snapper, isImmediate);
}

}  // namespace Vozira
