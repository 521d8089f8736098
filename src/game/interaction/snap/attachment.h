// For putting a new object in the place of an old one.
#pragma once

#include <variant>

#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"

namespace Vozira {

class ISurface;

/// The hand, holder or surface that carried an object. It is good for this frame.
struct Attachment {
  /// Takes the object off its carrier, at once.
  static Attachment Leave(ObjectInit& object);

  std::variant<std::monostate, HandHeldSnapData, SnapperData, ISurface*> place;
};

/// Unsnaps the one thing that the object holds, at once. Null when it holds none, or several.
ICustomSnapper* TakeOffOnlySnapper(const ObjectInit& object);

/// Puts the object into that hand, at once. False when it cannot be held.
bool TryHoldInHand(ObjectInit& object, const HandHeldSnapData& hand);

}  // namespace Vozira
