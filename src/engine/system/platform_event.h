#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <variant>

#include "core/namespaces.h"

namespace Engine {

/// Something that a finger, or the mouse in its place, did.
struct FingerEvent {
  enum class Kind { Down, Move, Up, Cancel };

  Kind kind = Kind::Down;
  std::int64_t pointer = 0;  ///< Any number that tells this finger from the others that are down.
  glm::vec2 position{};      ///< Pixels from the bottom left.
};

/// The back key went down.
struct BackKeyEvent {};

/// The app left the screen or came back.
struct PauseEvent {
  bool paused = false;
};

/// The app gained or lost the user's input.
struct FocusEvent {
  bool focused = false;
};

/// The app is to end.
struct QuitEvent {
  /// The user asked from the app's own window, and can be asked to try again once the house cannot be saved. A signal,
  /// or a display that has gone, cannot wait.
  bool mayStayOpen = false;
};

using PlatformEvent = std::variant<FingerEvent, BackKeyEvent, PauseEvent, FocusEvent, QuitEvent>;

}  // namespace Engine
