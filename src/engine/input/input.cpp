/*
 * Turns the input received since the last run into this frame's state.
 */
#include "engine/input/input.h"

#include <utility>

namespace Engine {

void Input::Run(Phase) {
  _tracker.NextFrame();
  _backPressed = std::exchange(_backReceived, false);
}

}  // namespace Engine
