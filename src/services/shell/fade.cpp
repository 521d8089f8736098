/*
 * Moves an alpha a little per Step until it reaches its end, then reports once. Start keeps the
 * present alpha, so a reversed fade goes on from where it was.
 */
#include "services/shell/fade.h"

#include "engine/scene/game_time.h"

namespace Brimvale {

void Fade::Start(Direction towards, int framesToWait, std::function<void()> onArrival) {
  direction = towards;
  wait = framesToWait;
  action = std::move(onArrival);
}

void Fade::Step(float alphaPerSecond, const std::function<void(float)>& apply,
                const std::function<void()>& onFadedOut) {
  if (direction == Direction::Idle) return;
  if (wait > 0) {
    --wait;
    return;
  }
  const bool isFadingIn = direction == Direction::In;
  // Judged before the alpha moves: a fade-in stepping from 0.9 to 1.1 arrives one frame later.
  const bool hasArrived = isFadingIn ? alpha >= 1 : alpha <= 0;
  alpha += Time::deltaTime() * static_cast<float>(direction) * alphaPerSecond;
  apply(alpha);
  if (!hasArrived) return;

  alpha = isFadingIn ? 1 : 0;
  direction = Direction::Idle;
  if (!isFadingIn && onFadedOut) onFadedOut();
  // Emptied before the call, so the action can start a new fade.
  if (const auto onArrival = std::exchange(action, nullptr)) onArrival();
}

}  // namespace Brimvale
