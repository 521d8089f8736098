#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "core/future.h"

namespace Quillkit {

/// Runs at most a fixed number of tasks at a time; the others wait their turn. A task is over when its future is.
/// Copies are the same queue, and it goes on working when they are all gone.
template <class Params, class Return = Unit>
class ASyncNAtATimeQueue {
 public:
  explicit ASyncNAtATimeQueue(std::function<Future<Return>(const Params&)> execute, unsigned maxTasks = 1)
      : _state(std::make_shared<State>(std::move(execute), maxTasks)) {}

  /// For an `execute` that is handed the promise to complete.
  explicit ASyncNAtATimeQueue(std::function<void(const Params&, Promise<Return>)> execute, unsigned maxTasks = 1)
      : ASyncNAtATimeQueue(
            [execute = std::move(execute)](const Params& p) {
              return Future<Return>::Async([&](const Promise<Return>& promise) { execute(p, promise); });
            },
            maxTasks) {}

  Future<Return> Enqueue(Params p) const {
    if (_state->running < _state->maxTasks) return Start(_state, p);
    return _state->queue.emplace_back(std::move(p)).promise.future();
  }

  unsigned running() const { return _state->running; }
  unsigned queued() const { return static_cast<unsigned>(_state->queue.size()); }

  /// Stops listening to the tasks in flight: they keep their places, and start no waiting task.
  void Dispose() const { ++_state->timesDisposed; }

 private:
  struct QueueEntry {
    Params p;
    Promise<Return> promise;
  };

  struct State {
    std::function<Future<Return>(const Params&)> execute;
    unsigned maxTasks;
    unsigned running = 0;
    unsigned timesDisposed = 0;
    std::deque<QueueEntry> queue;
  };

  static Future<Return> Start(std::shared_ptr<State> state, const Params& p) {
    Future<Return> task;
    ++state->running;
    try {
      task = state->execute(p);
    } catch (...) {
      --state->running;
      throw;
    }
    SubscribeUntilDisposed(state, task, [state](const Return&) { FreePlace(state); });
    return task;
  }

  static void FreePlace(const std::shared_ptr<State>& state) {
    --state->running;
    if (state->queue.empty()) return;
    const QueueEntry next = std::move(state->queue.front());
    state->queue.pop_front();
    SubscribeUntilDisposed(state, Start(state, next.p),
                           [promise = next.promise](const Return& result) { promise.Complete(result); });
  }

  static void SubscribeUntilDisposed(const std::shared_ptr<State>& state, const Future<Return>& task, auto onResult) {
    task.Subscribe([state, timesDisposed = state->timesDisposed, onResult](const Return& result) {
      if (state->timesDisposed == timesDisposed) onResult(result);
    });
  }

  std::shared_ptr<State> _state;
};

}  // namespace Quillkit
