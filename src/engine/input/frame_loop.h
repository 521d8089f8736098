#pragma once

#include "engine/system/platform_event.h"

namespace Engine {

class Platform;
class Runtime;

inline constexpr double kFrameSeconds = 1.0 / 60;

/// Joins a runtime to a platform: what happens on the device reaches the app, and the app runs only while it is shown.
class FrameLoop {
 public:
  /// Makes `platform` the current one.
  FrameLoop(Runtime& runtime, Platform& platform);

  /// Delivers the platform's events, then runs a frame of `seconds`. While the app is paused or has quit, only real
  /// time passes and the answer is false.
  bool Tick(double seconds);

 private:
  void Deliver(const FingerEvent& event);
  void Deliver(BackKeyEvent event);
  void Deliver(PauseEvent event);
  void Deliver(FocusEvent event);
  /// A quit from the app's window whose save fails is refused once, and the user told why.
  void Deliver(QuitEvent event);

  Runtime& _runtime;
  Platform& _platform;
  bool _hasRefusedToQuit = false;
};

}  // namespace Engine
