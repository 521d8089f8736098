/*
 * Moves a due time on by one frame at each call; a caller over one frame late resets it to now.
 */
#include "platform/desktop/frame_pacer.h"

#include <algorithm>

namespace Engine {

FramePacer::Slot FramePacer::Next(double now) {
  _due += _frameSeconds;
  const double late = now - _due;
  if (late <= _frameSeconds) return {.sleepSeconds = std::max(-late, 0.0), .frameSeconds = _frameSeconds};
  _due = now;
  return {.frameSeconds = _frameSeconds + late};
}

}  // namespace Engine
