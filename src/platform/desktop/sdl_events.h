#pragma once

#include <optional>

#include "engine/system/platform_event.h"

union SDL_Event;

namespace Engine {

/// A window's size in both of its units.
struct WindowMetrics {
  glm::vec2 pixels;
  glm::vec2 points;
};

/// What an SDL event means to the app, if anything. The left mouse button is a finger and Escape is the back key.
std::optional<PlatformEvent> TranslateEvent(const SDL_Event& event, const WindowMetrics& window);

}  // namespace Engine
