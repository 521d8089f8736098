#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/system/screen.h"

struct SDL_Window;

namespace Engine {

/// How the window first appears.
struct WindowOptions {
  std::string title;
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
};

/// A resizable window, with an OpenGL ES 3.0 context that is current for as long as it lives.
class Window final : public IScreen {
 public:
  /// Throws, with one line for the user, if there is no display or no such context.
  explicit Window(const WindowOptions& options);

  /// The size of what the window really shows, which can differ from what SDL asked for.
  glm::ivec2 size() const override { return _pixels; }
  void SetKeepAwake(bool keepAwake) override;

  /// The size in the units of mouse events. On a dense display one of them is several pixels.
  glm::ivec2 sizeInPoints() const { return _points; }
  /// Asks the display again what size the window has. Call it at every change of size, when it may have changed.
  void Measure();

  void SetIcon(std::string_view png);
  SDL_Window* sdlWindow() const { return _window.get(); }
  /// Shows what has been drawn.
  void Present();

 private:
  /// Keeps SDL's video part running.
  struct Video {
    Video();
    ~Video();
  };

  Video _video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
  std::unique_ptr<void, void (*)(void*)> _context;
  glm::ivec2 _pixels{1};
  glm::ivec2 _points{1};
};

/// Shows `text` in a window of its own, until it is closed. Does nothing where no display can be found.
void ShowMessageWindow(const std::string& title, const std::string& text);

/// `text` in lines of at most `columns`, a sentence a line, since a message window is as wide as its longest line.
/// Words longer than a line, such as paths, are broken.
std::string WrapForMessageWindow(std::string_view text, std::size_t columns = 64);

}  // namespace Engine
