#pragma once

#include "game/interaction/touch_input.h"

namespace Engine {
class Camera;
}

namespace Vozira {

/// Turns the engine's touches into streams of fingers, each with the game camera's ray through it.
class InputManager final : public IInputManager {
 public:
  explicit InputManager(Camera& gameCamera);

  /// Once in each frame. The subscribers run inside it, in the order of the engine's touches.
  void Update();
  void SetInputsEnabled(bool enabled) { _inputsEnabled = enabled; }

  IRxObservable<FingerTouch> touchDown() const { return _touchDown; }
  /// Every frame, whether or not the finger moves.
  IRxObservable<FingerTouch> touchHeld() const override { return _touchHeld; }
  /// Also for a touch that the system has taken away.
  IRxObservable<FingerTouch> touchUp() const override { return _touchUp; }

  TouchPositions CreatePositions(Vector2 screenPoint) const;
  /// The fingers that are down.
  int GetTouchCount() const;
  void ForgetTouches() { _fingersDown = 0; }

 private:
  Handle<Camera> _camera;
  bool _inputsEnabled = true;
  unsigned _fingersDown = 0;  ///< One bit for each finger id.
  Subject<FingerTouch> _touchDown;
  Subject<FingerTouch> _touchHeld;
  Subject<FingerTouch> _touchUp;
};

}  // namespace Vozira
