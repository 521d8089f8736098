#pragma once

#include <cstdint>

#include "core/namespaces.h"

namespace Engine {

/// The running app's clocks, in seconds. All are constant within a frame.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  /// A longer frame counts as this long, except in real time, so that a hitch does not fling things through the house.
  static constexpr float kMaxDeltaTime = 1.f / 3;

  /// Game time: slowed by the time scale, and still through a pause.
  static float time() { return static_cast<float>(now().scaled); }
  static float deltaTime() { return now().scaledDelta; }
  static float unscaledTime() { return static_cast<float>(now().unscaled); }
  static float unscaledDeltaTime() { return now().unscaledDelta; }
  /// The game time of the latest physics step.
  static float fixedTime() { return static_cast<float>(now().fixed); }
  /// Since start-up, pauses included.
  static float realtime() { return static_cast<float>(now().real); }
  static std::int64_t frameCount() { return now().frame; }

  static float timeScale() { return now().scale; }
  /// Holds from the next frame. Throws for a negative scale.
  static void SetTimeScale(float scale);

  /// The clocks at full precision, for deadlines that must hold after hours of play.
  struct Clocks {
    double scaled = 0;
    double unscaled = 0;
    double fixed = 0;
    double real = 0;
    float scaledDelta = 1.f / 60;
    float unscaledDelta = 1.f / 60;
    float scale = 1;
    std::int64_t frame = 0;
  };

  static const Clocks& now();
};

}  // namespace Engine
