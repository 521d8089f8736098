/*
 * Feeds touches by hand to a detector and checks whether the closing up counts as a tap, given the
 * pan and the fingers still down.
 */
#include "game/world/scene_tap_detector.h"

#include <gtest/gtest.h>

namespace Vozira {
namespace {

using enum CameraTouchType;

bool Touch(SceneTapDetector& taps, float pan) {
  taps.Receive(TouchDown, {0, 0, 0});
  taps.Receive(TouchHeld, {pan, 0, 0});
  return taps.Receive(TouchUp, {pan, 0, 0});
}

TEST(SceneTapDetectorTest, APanOfATenthOfAUnitIsNoTap) {
  SceneTapDetector taps;
  EXPECT_TRUE(Touch(taps, 0.09f));
  EXPECT_FALSE(Touch(taps, 0.1f));
}

TEST(SceneTapDetectorTest, OnlyTheLastFingerEndsATap) {
  SceneTapDetector taps;
  taps.Receive(TouchDown, {0, 0, 0});
  // The first finger is still down, so this up ends no tap although nothing panned.
  EXPECT_FALSE(Touch(taps, 0));
  EXPECT_TRUE(taps.Receive(TouchUp, {0, 0, 0}));
}

}  // namespace
}  // namespace Vozira
