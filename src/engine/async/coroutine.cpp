/*
 * Answers for a routine's handles from the `Progress` they share. Its promise holds true for a
 * routine that ran to its end and false for a stopped one; a handle without progress counts as
 * finished.
 */
#include "engine/async/coroutine.h"

namespace Engine {

CoroutineState ICoroutine::state() const {
  const Option<bool> finished = _progress ? _progress->finished.future().CurrentValue() : Some(true);
  if (!finished) return CoroutineState::Running;
  return *finished ? CoroutineState::Finished : CoroutineState::Stopped;
}

void ICoroutine::Stop() const {
  if (!_progress) return;
  _progress->shouldStop = true;
  // With `AtNextStep` the promise is left open here, so the handle still says `Running`.
  if (_progress->stopTiming == StopTiming::AtOnce) _progress->finished.TryComplete(false);
}

Subscription ICoroutine::OnComplete(CoroutineFinishedOrStopped onFinish) const {
  const Future<bool> end = ToFuture();
  const Disposable waiting = end.Subscribe(std::move(onFinish));
  return end.isCompleted() ? Subscription::Empty() : Subscription([waiting] { waiting.Dispose(); });
}

Future<bool> ICoroutine::ToFuture() const {
  return _progress ? _progress->finished.future() : Future<bool>::CreateCompleted(true);
}

}  // namespace Engine
