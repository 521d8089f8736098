#pragma once

#include <array>

#include "game/objects/capabilities/hand_held.h"

namespace Vozira {

/// A thing in a hand, and the way in which it is held.
struct HandHeldData {
  Handle<IHandHeld> handHeldObject;
  CharacterHandAnimationData handAnimationData;

  bool operator==(const HandHeldData& other) const { return handHeldObject == other.handHeldObject; }
};

/// What a doll's hands have: each a held thing and, apart from it, a glove. What takes both hands is in it twice.
class HandHeldTable {
 public:
  const HandHeldData& at(bool isLeftHand, HandHeldType type) const { return _entries[Index(isLeftHand, type)]; }
  /// Null for an empty place.
  IHandHeld* Get(bool isLeftHand, HandHeldType type) const { return at(isLeftHand, type).handHeldObject.get(); }
  void Set(bool isLeftHand, HandHeldType type, HandHeldData data) {
    _entries[Index(isLeftHand, type)] = std::move(data);
  }

  bool operator==(const HandHeldTable&) const = default;

 private:
  static std::size_t Index(bool isLeftHand, HandHeldType type) {
    return 2 * static_cast<std::size_t>(type) + !isLeftHand;
  }

  std::array<HandHeldData, 4> _entries;
};

}  // namespace Vozira
