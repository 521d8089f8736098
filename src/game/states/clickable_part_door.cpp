/*
 * Flips the leaf's state after the base class has run the click.
 */
#include "game/states/clickable_part_door.h"

namespace Vozira {

Task<bool> ClickablePartDoorInit::Click(const PostLoadInitCommonArgs* commonArgs, bool isImmediate) {
  // Asked before the wait, since the answer could change while the actions run.
  const bool moves = !runsBlockedActions();
  const bool wasAccepted = co_await ClickablePartInit::Click(commonArgs, isImmediate);
  if (wasAccepted && moves) _isOpened.Set(!_isOpened.value());
  co_return wasAccepted;
}

}  // namespace Vozira
