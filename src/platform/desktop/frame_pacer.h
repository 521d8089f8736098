#pragma once

#include "core/namespaces.h"

namespace Engine {

/// Spaces frames evenly, whatever the display's own rate.
class FramePacer {
 public:
  /// When the next frame is to begin, and how long it is.
  struct Slot {
    double sleepSeconds = 0;
    double frameSeconds = 0;
  };

  FramePacer(double frameSeconds, double now) : _frameSeconds(frameSeconds), _due(now) {}

  /// A frame that is a little late keeps the usual length, and the next ones catch up. After a longer stall there is
  /// one long frame, never a burst of short ones.
  Slot Next(double now);

 private:
  double _frameSeconds;
  double _due;
};

}  // namespace Engine
