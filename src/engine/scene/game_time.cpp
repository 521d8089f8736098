/*
 * Reads and scales the clocks that the current Runtime owns.
 */
#include "engine/scene/game_time.h"

#include "engine/scene/runtime.h"

namespace Engine {

const Time::Clocks& Time::now() { return Runtime::Current()._clocks; }

void Time::SetTimeScale(float scale) {
  // The negated test also refuses NaN.
  if (!(scale >= 0)) throw ArgumentError("The time scale must not be negative.");
  Runtime::Current()._clocks.scale = scale;
}

}  // namespace Engine
