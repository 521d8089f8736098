#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/system.h"
#include "engine/ui/layout_queue.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

class Canvas;

/// Sends the frame's touches to the UI before any update, and fits the canvases and rebuilds the layouts before the
/// draw. There is one for all canvases, so a touch goes only to the frontmost graphic of the whole app.
class UiSystem final : public System {
 public:
  UiSystem();

  /// The frontmost graphic of any canvas that a touch at this screen point hits; null if there is none.
  Graphic* Raycast(Vector2 screenPoint) const;

  // For the UI's own components.

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }
  /// Something that canvases draw has come, gone or changed its place among its siblings.
  void InvalidateCanvases() { ++_canvasVersion; }
  std::uint64_t canvasVersion() const { return _canvasVersion; }
  LayoutQueue& layouts() { return _layouts; }

 private:
  void Run(Phase phase) override;

  std::vector<Canvas*> _canvases;  ///< In the order in which they were enabled.
  std::uint64_t _canvasVersion = 1;
  LayoutQueue _layouts;
  std::array<Pointer, kMaxFingers> _pointers;
  mutable std::vector<ScreenPoint> _screenPoints;  ///< Working room of `Raycast`, kept for its memory.
};

}  // namespace Engine
