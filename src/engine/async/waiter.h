#pragma once

#include <coroutine>
#include <cstdint>

#include "core/intrusive_list.h"
#include "engine/scene/phase.h"

namespace Engine {

/// A suspended task's place in a queue. It lives in the task, so a task that is dropped leaves the queue by itself.
class Waiter : public ListNode<Waiter> {
 public:
  void WaitIn(IntrusiveList<Waiter>& queue, std::coroutine_handle<> task) {
    _task = task;
    queue.PushBack(*this);
  }

  /// Waits for the next run of the phase. A wait begun inside a phase is never ended by that same run.
  void WaitFor(Phase phase, std::coroutine_handle<> task);
  /// Leaves its queue, and resumes at the next run of the phase.
  void PostponeTo(Phase phase) { WaitFor(phase, _task); }

  /// Resumes those that wait now, in order. One that joins meanwhile stays.
  static void ResumeAll(IntrusiveList<Waiter>& queue);

 private:
  friend class TaskScheduler;

  std::coroutine_handle<> _task;
  std::uint64_t _beganAt = 0;  ///< A `Runtime::moment`.
};

}  // namespace Engine
