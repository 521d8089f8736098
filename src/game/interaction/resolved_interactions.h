#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/namespaces.h"

namespace Vozira {

/// The kinds of interaction, as flags.
enum class InteractionType {
  None = 0,
  AddClothing = 1,
  HoldInHands = 2,
  Weighting = 4,
  Snapping = 8,
  LiquidPouring = 16,
  Trashcan = 32,
  ZoneInteraction = 64,
  CharacterClothing = 128,
  Eating = 256,
  OverlaySprite = 512,
  ObjectStateController = 1024,
};

constexpr InteractionType operator|(InteractionType a, InteractionType b) {
  return static_cast<InteractionType>(static_cast<int>(a) | static_cast<int>(b));
}

/// The names of its flags: "Snapping, ZoneInteraction".
std::string FlagsText(InteractionType type);

/// Whether a release has put the object somewhere, or leaves it to fall.
enum class OnReleaseResult { Handled = 0, ShouldDrop = 1 };

/// What a contact means. Any handler may be empty. They run frames later, so they capture handles.
struct ResolvedInteractions {
  /// All the flags, and for each moment a handler that runs those of the parts in order. Every release handler runs,
  /// and one `Handled` is enough.
  static ResolvedInteractions Combine(std::vector<ResolvedInteractions> parts);

  InteractionType type = InteractionType::None;
  std::function<void()> onTriggerEnter;
  /// In every frame in which the finger holds the object there.
  std::function<void()> onTriggerStay;
  std::function<void()> onTriggerExit;
  /// When the finger lets go there.
  std::function<OnReleaseResult()> onRelease;

  std::string ToString() const;
};

}  // namespace Vozira
