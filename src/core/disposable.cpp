/*
 * Wraps actions in shared handles; the one-shot kind is a repeatable one whose action empties
 * itself.
 */
#include "core/disposable.h"

#include <utility>

namespace Brimvale {

void Disposable::Dispose() const {
  // The action may overwrite or free this handle.
  if (const auto action = _action) (*action)();
}

Disposable ActionDisposable(std::function<void()> action) {
  Disposable handle;
  handle._action = std::make_shared<const std::function<void()>>(std::move(action));
  return handle;
}

Disposable DisposableAction(std::function<void()> action) {
  return ActionDisposable([pending = std::move(action)]() mutable {
    // Emptied before the call, so a Dispose from inside the action finds nothing to run.
    std::function<void()> running = std::exchange(pending, nullptr);
    try {
      if (running) running();
    } catch (...) {
      pending = std::move(running);
      throw;
    }
  });
}

}  // namespace Brimvale
