#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

class Entity;

/// One number of a live entity that clips can write. Once its owner is gone, writing does nothing.
struct AnimatedNumber {
  std::string name;       ///< The same for every track of that entity which means this number.
  float rest = 0;         ///< What it was when it was found.
  bool isOffset = false;  ///< The track's values count from `rest`.
  std::function<void(float)> write;
};

/// A value of a live entity that jumps from key to key.
struct AnimatedChoice {
  /// Throws ContentError for a value of the wrong kind.
  std::function<void(const StoredValue&)> write;
  /// Puts back the flag, text or sprite that it was found with. Other kinds stay as last written.
  std::function<void()> restore;
};

// Both throw ContentError when the entity has no such property.

/// What the track's numbers stand for, in their order.
std::vector<AnimatedNumber> FindAnimatedNumbers(Entity& entity, const AnimationTrack& track);
AnimatedChoice FindAnimatedChoice(Entity& entity, const AnimationTrack& track);

}  // namespace Engine
