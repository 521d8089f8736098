#pragma once

#include "game/actions/clickable_part.h"
#include "reactive/rx_ref.h"

namespace Vozira {

class ClickablePartDoorInit;

/// A clickable part that is a door leaf: each click opens or shuts it.
class ClickablePartDoor final : public ClickablePart {
 public:
  using Init = ClickablePartDoorInit;
};

/// The running side of a door leaf. It starts shut.
class ClickablePartDoorInit final : public ClickablePartInit {
 public:
  ClickablePartDoorInit(ClickablePartDoor& backing, ObjectInit& init) : ClickablePartInit(backing, init) {}

  /// It changes once a click's actions have ended. A click that ran the blocked actions moved nothing, and leaves it.
  IRxVal<bool> IsOpened() const { return _isOpened; }

 private:
  Task<bool> Click(const PostLoadInitCommonArgs* commonArgs, bool isImmediate) override;

  RxRef<bool> _isOpened{false};
};

}  // namespace Vozira
