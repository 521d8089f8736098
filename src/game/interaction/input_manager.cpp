/*
 * Sorts each frame's touches by phase into down, held and up streams, and keeps a bit mask of the
 * fingers that are down.
 */
#include "game/interaction/input_manager.h"

#include <bit>

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace Vozira {

InputManager::InputManager(Camera& gameCamera) : _camera(gameCamera) {}

void InputManager::Update() {
  if (!_inputsEnabled) return;
  for (const Touch& touch : Use<Input>().touches()) {
    const FingerTouch finger{touch.fingerId, CreatePositions(touch.position)};
    // Finger 3 has the bit 8.
    const unsigned bit = 1u << touch.fingerId;
    switch (touch.phase) {
      case TouchPhase::Began:
        // Changed before the push, so a subscriber that asks for the touch count finds this finger
        // included, and on release left out.
        _fingersDown |= bit;
        _touchDown.Push(finger);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: _touchHeld.Push(finger); break;
      case TouchPhase::Ended:
        _fingersDown &= ~bit;
        _touchUp.Push(finger);
        break;
    }
  }
}

TouchPositions InputManager::CreatePositions(Vector2 screenPoint) const {
  return {Vector3(screenPoint, 0), Ray{_camera->ScreenPointToRayOrigin(screenPoint)}};
}

int InputManager::GetTouchCount() const { return std::popcount(_fingersDown); }

}  // namespace Vozira
