/*
 * Turns one SDL event at a time into the app's own event, or into nothing. TranslateEvent picks a
 * helper by the event's type. Mouse and touch both end as a FingerEvent in pixels with y counted
 * up from the bottom, where SDL counts down from the top. Nothing is kept between calls.
 */
#include "platform/desktop/sdl_events.h"

#include <SDL.h>

#include <limits>

namespace Engine {
namespace {

using Kind = FingerEvent::Kind;

// The lowest 64-bit value, to stay apart from the finger ids that SDL gives.
constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();

std::optional<PlatformEvent> FromMouse(Kind kind, glm::vec2 point, const WindowMetrics& window) {
  // In a window of 1280 x 720 points and 2560 x 1440 pixels, a mouse at (100, 20) becomes (100,
  // 700), then (200, 1400).
  const glm::vec2 fromBottom(point.x, window.points.y - point.y);
  return FingerEvent{kind, kMousePointer, fromBottom * (window.pixels / window.points)};
}

std::optional<PlatformEvent> FromButton(Kind kind, const SDL_MouseButtonEvent& button, const WindowMetrics& window) {
  if (button.button != SDL_BUTTON_LEFT) return std::nullopt;
  return FromMouse(kind, {button.x, button.y}, window);
}

std::optional<PlatformEvent> FromTouch(Kind kind, const SDL_TouchFingerEvent& touch, const WindowMetrics& window) {
  // SDL gives touches as fractions of the window, so points play no part.
  return FingerEvent{kind, touch.fingerId, glm::vec2(touch.x, 1 - touch.y) * window.pixels};
}

std::optional<PlatformEvent> FromKey(const SDL_KeyboardEvent& key) {
  // Holding Escape down counts once.
  if (key.keysym.sym != SDLK_ESCAPE || key.repeat) return std::nullopt;
  return BackKeyEvent{};
}

std::optional<PlatformEvent> FromWindow(const SDL_WindowEvent& change) {
  // A resume can come without a pause before it, as when the window is maximized.
  switch (change.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return PauseEvent{true};
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return PauseEvent{false};
    case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<PlatformEvent> TranslateEvent(const SDL_Event& event, const WindowMetrics& window) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: return FromButton(Kind::Down, event.button, window);
    case SDL_MOUSEBUTTONUP: return FromButton(Kind::Up, event.button, window);
    case SDL_MOUSEMOTION: return FromMouse(Kind::Move, {event.motion.x, event.motion.y}, window);
    case SDL_FINGERDOWN: return FromTouch(Kind::Down, event.tfinger, window);
    case SDL_FINGERMOTION: return FromTouch(Kind::Move, event.tfinger, window);
    case SDL_FINGERUP: return FromTouch(Kind::Up, event.tfinger, window);
    case SDL_KEYDOWN: return FromKey(event.key);
    case SDL_WINDOWEVENT: return FromWindow(event.window);
    case SDL_QUIT: return QuitEvent{.mayStayOpen = true};
    default: return std::nullopt;
  }
}

}  // namespace Engine
