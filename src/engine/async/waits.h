// What a task can wait for in the frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/waiter.h"

namespace Engine {

/// `co_await Yield()` resumes at the next run of the phase: later in this frame, or else in the next.
class [[nodiscard]] Yield {
 public:
  explicit Yield(Phase phase = Phase::Update) : _phase(phase) {}

  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> task) { _waiter.WaitFor(_phase, task); }
  void await_resume() const {}

 private:
  Phase _phase;
  Waiter _waiter;
};

/// Which of `Time`'s clocks a delay reads.
enum class TimeKind { Scaled, Unscaled, Real };

/// The moment that lies `seconds` from now on one of those clocks.
class Deadline {
 public:
  /// A deadline that rounding has put just beyond a frame's time still counts as reached.
  static constexpr double kSlackSeconds = 1e-6;

  Deadline(float seconds, TimeKind kind);

  bool isReached() const;

 private:
  double _due;
  TimeKind _kind;
};

/// Never resumes in this frame.
Task<> WaitForNextFrame(Phase phase = Phase::Update);
Task<> WaitForFrames(int count, Phase phase = Phase::Update);

/// A delay of zero still yields; a negative one fails.
Task<> Delay(float seconds, TimeKind kind = TimeKind::Scaled, Phase phase = Phase::Update);

/// The test runs at each run of the phase, from the next one on, so these always yield.
Task<> WaitUntil(std::function<bool()> test, Phase phase = Phase::Update);
Task<> WaitWhile(std::function<bool()> test, Phase phase = Phase::Update);

/// Waits for every task, and then fails with the first failure, if any. The others are logged.
Task<> WhenAll(std::vector<Task<>> tasks);

/// Waits for a task and forgets its result.
template <class T>
Task<> WithoutResult(Task<T> task) {
  co_await task;
}

/// The results are in the order of the tasks.
template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  results.reserve(tasks.size());
  for (Task<T>& task : tasks) results.push_back(co_await task);
  co_return results;
}

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
  std::vector<Task<>> all;
  (all.push_back(WithoutResult(std::move(tasks))), ...);
  return WhenAll(std::move(all));
}

}  // namespace Engine
