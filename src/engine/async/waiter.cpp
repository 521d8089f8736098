/*
 * Parks suspended coroutines in one queue per phase and resumes them in order of arrival when that
 * phase runs.
 */
#include "engine/async/waiter.h"

#include <array>

#include "engine/scene/runtime.h"

namespace Engine {

/// Resumes the tasks that wait for a point of the frame.
class TaskScheduler final : public System {
 public:
  TaskScheduler() {
    for (std::size_t phase = 0; phase < kPhaseCount; ++phase) RunAt(static_cast<Phase>(phase));
  }

  IntrusiveList<Waiter>& queue(Phase phase) { return _queues[static_cast<std::size_t>(phase)]; }

  void Run(Phase phase) override {
    // A task that waits again during this run joins the back with the current stamp, so the loop
    // stops there instead of resuming it twice.
    const std::uint64_t now = Runtime::Current().moment();
    IntrusiveList<Waiter>& waiting = queue(phase);
    while (!waiting.empty() && waiting.front()->_beganAt != now) waiting.PopFront()->_task.resume();
  }

 private:
  std::array<IntrusiveList<Waiter>, kPhaseCount> _queues;
};

void Waiter::WaitFor(Phase phase, std::coroutine_handle<> task) {
  _beganAt = Runtime::Current().moment();
  WaitIn(Use<TaskScheduler>().queue(phase), task);
}

void Waiter::ResumeAll(IntrusiveList<Waiter>& queue) {
  // Tasks that queue again while being resumed land in `queue`, not in this local list.
  IntrusiveList<Waiter> due;
  queue.MoveAllTo(due);
  while (Waiter* waiter = due.PopFront()) waiter->_task.resume();
}

}  // namespace Engine
