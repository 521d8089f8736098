#pragma once

#include "engine/input/frame_loop.h"
#include "platform/headless/headless_platform.h"
#include "support/engine_test.h"

namespace Engine {

/// A base of its own, so that the platform outlives the runtime.
struct WithHeadlessPlatform {
  explicit WithHeadlessPlatform(std::unique_ptr<IFileSystem> files) : platform(std::move(files)) {}

  HeadlessPlatform platform;
};

/// A running engine on a headless platform. Positions are pixels from the bottom left of a 1280 x 720 screen.
class PlatformTest : protected WithHeadlessPlatform, public EngineTest {
 protected:
  /// On files of its own, which it keeps behind the platform's faults.
  explicit PlatformTest(std::unique_ptr<IFileSystem> files = std::make_unique<MemoryFileSystem>())
      : WithHeadlessPlatform(std::move(files)) {}

  void RunFrame(float seconds) override {
    platform.clock().Advance(seconds);
    _loop.Tick(seconds);
  }

  /// Takes two frames.
  void Tap(glm::vec2 position) {
    platform.FingerDown(0, position);
    platform.FingerUp(0, position);
    Step(2);
  }

  /// Takes `moves` frames between the down and the up.
  void Drag(glm::vec2 from, glm::vec2 to, int moves = 10) {
    platform.FingerDown(0, from);
    Step();
    for (int move = 1; move <= moves; ++move) {
      platform.FingerMove(0, glm::mix(from, to, static_cast<float>(move) / static_cast<float>(moves)));
      Step();
    }
    platform.FingerUp(0, to);
    Step();
  }

 private:
  FrameLoop _loop{runtime, platform};
};

}  // namespace Engine
