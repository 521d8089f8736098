/*
 * Counts the fingers on the scene and reports a tap when the last one lifts with the camera still
 * close to where it was when the first came down.
 */
#include "game/world/scene_tap_detector.h"

#include "core/errors.h"

namespace Vozira {
namespace {

constexpr float kShortestPan = 0.1f;

}  // namespace

bool SceneTapDetector::Receive(CameraTouchType touch, Vector3 cameraPosition) {
  switch (touch) {
    case CameraTouchType::TouchDown:
      if (_touchCountDown++ == 0) _cameraPos = cameraPosition;
      return false;
    case CameraTouchType::TouchHeld: return false;
    case CameraTouchType::TouchUp:
      // After Reset, a finger that was down still sends its lift, which must not take the count
      // below zero.
      if (_touchCountDown == 0) return false;
      return --_touchCountDown == 0 && Distance(cameraPosition, _cameraPos) < kShortestPan;
  }
  throw ExhaustiveMatchError(touch);
}

}  // namespace Vozira
