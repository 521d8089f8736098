#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/option.h"
#include "engine/audio/mixer.h"
#include "engine/input/frame_loop.h"
#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"

namespace Vozira {

/// How one run of the app is seen and heard, and where it begins.
struct AppOptions {
  RenderSystem::DeviceSource graphics;
  bool drawsEveryFrame = true;
  std::unique_ptr<IMixer> mixer;  ///< None for a silent run.
  Option<std::uint64_t> seed;
  std::string firstScene = "Start";
};

/// One run of the game on a platform. Destroying it leaves nothing behind and, like a kill, saves nothing: ask the
/// platform to quit first.
class App {
 public:
  /// Throws if the content is missing or the first scene cannot load.
  App(Platform& platform, AppOptions options);

  /// Lets `seconds` pass. False if no frame ran, because the app is paused or has quit.
  bool Tick(double seconds) { return _loop.Tick(seconds); }

  bool isPaused() const { return _runtime.isPaused(); }
  bool hasQuit() const { return _runtime.hasQuit(); }

 private:
  Runtime _runtime;
  FrameLoop _loop;
};

}  // namespace Vozira
