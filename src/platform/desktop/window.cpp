#include "platform/desktop/window.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <glm/common.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr glm::ivec2 kSmallestSize{320, 240};
constexpr int kStencilBits = 8;
/// Waiting for a slower display than this would hold the game below its 60 frames a second.
constexpr int kSlowestSyncedHertz = 59;

[[noreturn]] void Fail(std::string_view what) { throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError())); }

SDL_Window* OpenWindow(const WindowOptions& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.size.x, options.size.y, flags);
  if (!window) Fail("Cannot open a window with OpenGL ES 3.0");
  SDL_SetWindowMinimumSize(window, kSmallestSize.x, kSmallestSize.y);
  return window;
}

bool IsSlowDisplay(SDL_Window* window) {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
  return mode.refresh_rate != 0 && mode.refresh_rate < kSlowestSyncedHertz;
}

}  // namespace

Window::Video::Video() {
#ifdef __linux__
  // Left to itself, SDL falls back to a window that nobody can see. SDL_VIDEODRIVER still overrides this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  // Through GLX, a missing driver ends the program with a raw X error.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#endif
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The platform hears the signals that end the game, and tells them from a close of the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("Cannot find a display");
}

Window::Video::~Video() { SDL_Quit(); }

Window::Window(const WindowOptions& options)
    : _window(OpenWindow(options), SDL_DestroyWindow),
      _context(SDL_GL_CreateContext(_window.get()), SDL_GL_DeleteContext) {
  if (!_context) Fail("Cannot draw with OpenGL ES 3.0");
  SDL_GL_SetSwapInterval(IsSlowDisplay(_window.get()) ? 0 : 1);
  SDL_StopTextInput();
  Measure();
}

void Window::Measure() {
  glm::ivec2 asked;
  glm::ivec2 askedPoints;
  SDL_GL_GetDrawableSize(_window.get(), &asked.x, &asked.y);
  SDL_GetWindowSize(_window.get(), &askedPoints.x, &askedPoints.y);
  // SDL gives the size that it asked for. A display without a window manager keeps a full-screen window at the size
  // it was made with, and only the surface that is drawn on knows that.
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  glm::ivec2 real = asked;
  if (surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &real.x) ||
      !eglQuerySurface(display, surface, EGL_HEIGHT, &real.y)) {
    real = asked;
  }
  _pixels = glm::max(real, 1);
  const glm::dvec2 pixelsPerPoint = glm::dvec2(glm::max(asked, 1)) / glm::dvec2(glm::max(askedPoints, 1));
  _points = glm::max(glm::ivec2(glm::round(glm::dvec2(_pixels) / pixelsPerPoint)), 1);
}

void Window::SetKeepAwake(bool keepAwake) { keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

void Window::SetIcon(std::string_view png) {
  SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), /*freesrc=*/1);
  if (!icon) Fail("Cannot read the window's icon");
  SDL_SetWindowIcon(_window.get(), icon);
  SDL_FreeSurface(icon);
}

void Window::Present() { SDL_GL_SwapWindow(_window.get()); }

std::string WrapForMessageWindow(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  const auto endLine = [&] {
    if (!line.empty()) lines.push_back(std::exchange(line, {}));
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // A word longer than a line, such as a path, is broken after a slash where it has one.
    while (word.size() > columns) {
      endLine();
      const std::size_t slash = word.substr(0, columns).find_last_of('/');
      const std::size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : columns;
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    if (!line.empty() && line.size() + 1 + word.size() > columns) endLine();
    if (!line.empty() && !word.empty()) line += ' ';
    line += word;
    // A sentence begins a line.
    if (word.ends_with('.')) endLine();
  }
  endLine();
  std::string wrapped;
  for (const std::string& each : lines) wrapped += (wrapped.empty() ? "" : "\n") + each;
  return wrapped;
}

void ShowMessageWindow(const std::string& title, const std::string& text) {
  // The window is as wide as its longest line.
  const std::string lines = WrapForMessageWindow(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr) == 0) return;
  // A display without a desktop may have fonts for no other locale.
  setenv("LC_ALL", "C", 1);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr);
}

}  // namespace Engine
