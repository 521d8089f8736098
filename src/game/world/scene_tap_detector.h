#pragma once

#include "game/world/game_camera.h"

namespace Vozira {

/// Tells a tap on the scene from a pan, by how far the camera has moved when the last finger lifts.
class SceneTapDetector {
 public:
  /// True for the touch that ends a tap.
  bool Receive(CameraTouchType touch, Vector3 cameraPosition);
  /// Forgets the fingers that are down.
  void Reset() { _touchCountDown = 0; }

 private:
  int _touchCountDown = 0;
  Vector3 _cameraPos{0, 0, 0};
};

}  // namespace Vozira
