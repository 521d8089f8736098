/*
 * Drives the pacer with a made-up clock, so that ten seconds of frames take no real time.
 */
#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(FramePacer, RunsSixtyEqualFramesASecondOnAnyDisplay) {
  for (const double hertz : {60.0, 75.0, 120.0, 144.0, 10'000.0}) {
    double now = 0;
    FramePacer pacer(kFrame, now);
    for (int frame = 0; frame < 600; ++frame) {
      const FramePacer::Slot slot = pacer.Next(now);
      ASSERT_EQ(slot.frameSeconds, kFrame) << hertz;
      constexpr double kWork = 0.002;
      // Sleep and work pass, then the clock rounds up to the display's next refresh, at 75 hertz a
      // multiple of 1/75.
      now = std::ceil((now + slot.sleepSeconds + kWork) * hertz) / hertz;
    }
    // 600 frames at 60 a second.
    EXPECT_NEAR(now, 10, 2 * kFrame) << hertz;
  }
}

TEST(FramePacer, AStallIsOneLongFrameAndNoBurst) {
  FramePacer pacer(kFrame, 0);
  EXPECT_DOUBLE_EQ(pacer.Next(5).frameSeconds, 5);
  EXPECT_NEAR(pacer.Next(5).sleepSeconds, kFrame, 1e-9);
}

}  // namespace
}  // namespace Engine
