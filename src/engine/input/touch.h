#pragma once

#include <glm/vec2.hpp>

#include "core/namespaces.h"

namespace Engine {

inline constexpr int kMaxFingers = 10;

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// What one finger does in one frame.
struct Touch {
  int fingerId = 0;  ///< 0 to 9, the lowest that was free when the finger came down.
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{};    ///< Pixels from the bottom left.
  glm::vec2 delta{};       ///< Pixels since the last frame.
  bool cancelled = false;  ///< The touch ended because the system took it away, not because the finger was lifted.
};

}  // namespace Engine
