#pragma once

#include "engine/tweening/tween_handle.h"
#include "game/interaction/capped_queue.h"
#include "game/world/camera_settings.h"
#include "game/world/floor.h"

namespace Vozira {

class IGameCamera;

/// The camera in the child's hands, on one storey: it follows a finger, glides on after it, and springs back from
/// beyond the borders. Whatever it has set in motion ends with it.
class CameraUserControlBehaviour {
 public:
  CameraUserControlBehaviour(IGameCamera& camera, Floor::Borders borders, const CameraSettings& settings);
  CameraUserControlBehaviour(const CameraUserControlBehaviour&) = delete;
  CameraUserControlBehaviour& operator=(const CameraUserControlBehaviour&) = delete;
  ~CameraUserControlBehaviour() { _snapBack.Kill(); }

  // These take the finger's world x.
  void TouchDown(float x);
  void TouchHeld(float x);
  void TouchUp();

  /// Once in each frame.
  void Glide();
  /// Moves by that much, but not past the border ahead. A finger on the camera goes first.
  void Scroll(float distance);

 private:
  /// How far the view has to move to be within the borders again.
  float WayBackInside() const;
  void MoveBy(float distance) const;
  Rect view() const;

  IGameCamera& _camera;
  Floor::Borders _borders;
  const CameraSettings& _settings;
  CappedQueue<float> _previousMovements;
  float _glideSpeed = 0;    ///< World units in each frame.
  Option<float> _grabbedX;  ///< The world x that stays under the finger.
  bool _isTouched = false;
  TweenHandle _snapBack;
};

}  // namespace Vozira
