#pragma once

#include <functional>

namespace Brimvale {

/// An alpha on its way to 0 or 1. It arrives in the first frame that begins at or beyond its end, so that end has been
/// on the screen before anything follows.
struct Fade {
  enum class Direction { Out = -1, Idle = 0, In = 1 };

  /// Replaces a running fade, whose action then never runs.
  void Start(Direction towards, int framesToWait, std::function<void()> onArrival);
  /// One frame. `apply` may get a value beyond 0 or 1; `onFadedOut` comes before the action of a fade-out.
  void Step(float alphaPerSecond, const std::function<void(float)>& apply,
            const std::function<void()>& onFadedOut = {});

  float alpha = 0;
  Direction direction = Direction::Idle;
  int wait = 0;
  std::function<void()> action;
};

}  // namespace Brimvale
