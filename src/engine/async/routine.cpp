/*
 * Runs a coroutine body as a series of steps inside a task, so its waits go through the same phase
 * queues as other tasks. StartCoroutine spawns StepUntilOver on the host's lifetime, which asks
 * Step for the next wait, sits it out and asks again until Step returns None. The progress object
 * is shared with the returned handle: the stop request is read from it, and the outcome is written
 * to it.
 */
#include "engine/async/routine.h"

#include "core/log.h"
#include "engine/async/routine_host.h"
#include "engine/scene/entity.h"
#include "engine/scene/game_time.h"

namespace Engine {
namespace {

Routine WaitUntilOver(ICoroutine running) {
  while (running.IsRunning()) co_yield kNextFrame;
}

Task<> StepUntilOver(Routine body, std::shared_ptr<ICoroutine::Progress> progress,
                     Handle<ASyncHelperBehaviourEmpty> entityWatch) {
  const int timesSwitchedOff = entityWatch->timesSwitchedOff();
  while (const Option<YieldInstruction> wait = body.Step(progress->shouldStop)) {
    const Deadline deadline(wait->seconds, wait->clock);
    // A Routines wait needs a later frame: begun in frame 10, it cannot end before 11. Waits for
    // other phases may end in frame 10.
    const std::int64_t firstFrame = Time::frameCount() + (wait->phase == Phase::Routines ? 1 : 0);
    const auto isOver = [&] { return deadline.isReached() || (wait->isPolled() && progress->shouldStop); };
    do {
      co_await Yield(wait->phase);
      // Comparing counts also catches an entity switched off and on again between two looks.
      // Leaving here keeps `finished` uncompleted.
      if (!entityWatch || entityWatch->timesSwitchedOff() != timesSwitchedOff) co_return;
    } while (Time::frameCount() < firstFrame || !isOver());
  }
  progress->finished.TryComplete(!progress->shouldStop);
}

}  // namespace

Routine& Routine::operator=(Routine other) noexcept {
  std::swap(_frame, other._frame);
  return *this;
}

Routine::~Routine() {
  if (_frame) _frame.destroy();
}

Option<YieldInstruction> Routine::Step(const bool& shouldStop) {
  while (_frame && !_frame.done() && !shouldStop) {
    promise_type& yielded = _frame.promise();
    if (yielded._nested) {
      // The innermost body is stepped first; its parent resumes only once it returns None.
      if (const Option<YieldInstruction> wait = yielded._nested->Step(shouldStop)) return wait;
      yielded._nested = None;
      continue;
    }

    _frame.resume();
    if (yielded._failure) std::rethrow_exception(yielded._failure);
    // Take empties the wait, so after a nested yield the loop goes on to that body.
    if (const Option<YieldInstruction> wait = yielded._wait.Take(); wait && !wait->isOverAtOnce()) return wait;
  }
  return None;
}

std::suspend_always Routine::promise_type::yield_value(YieldInstruction wait) {
  _wait = wait;
  return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine nested) {
  _nested = std::move(nested);
  return {};
}

std::suspend_always Routine::promise_type::yield_value(ICoroutine running) {
  return yield_value(WaitUntilOver(std::move(running)));
}

ICoroutine StartCoroutine(Component& host, Routine body, StopTiming stopTiming) {
  const auto progress = std::make_shared<ICoroutine::Progress>(stopTiming);
  Entity& entity = host.entity();
  if (!entity.activeInHierarchy()) {
    Log::Warning("A routine was not started, because `" + entity.path() + "` is inactive.");
  } else if (!host.lifetime().hasEnded()) {
    auto& entityWatch = entity.GetOrAddComponent<ASyncHelperBehaviourEmpty>();
    Spawn(host.lifetime(), StepUntilOver(std::move(body), progress, entityWatch));
  }
  return ICoroutine(progress);
}

}  // namespace Engine
