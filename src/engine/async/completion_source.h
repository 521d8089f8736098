#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "core/option.h"
#include "core/unit.h"
#include "engine/async/waits.h"

namespace Engine {

/// A result that a callback supplies and any number of tasks await. Copies share it. Only the first outcome counts, and
/// the `TrySet…` calls say whether theirs did.
template <class T = void>
class CompletionSource {
 public:
  /// What is stored: Unit in place of void.
  using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;

  bool isDone() const { return _state->isDone(); }
  Task<T> task() const { return Await(_state); }

  /// The waiting tasks resume inside the call.
  bool TrySetResult(Value value = {}) const {
    if (isDone()) return false;
    _state->value.emplace(std::move(value));
    Waiter::ResumeAll(_state->waiting);
    return true;
  }

  bool TrySetException(std::exception_ptr failure) const {
    if (isDone()) return false;
    _state->failure = std::move(failure);
    Waiter::ResumeAll(_state->waiting);
    return true;
  }

  /// The waiting tasks get TaskCancelled at the next update, not inside the call, so a destructor may make it.
  bool TrySetCancelled() const {
    if (isDone()) return false;
    _state->failure = std::make_exception_ptr(TaskCancelled());
    while (Waiter* waiter = _state->waiting.PopFront()) waiter->PostponeTo(Phase::Update);
    return true;
  }

  bool isAwaited() const { return !_state->waiting.empty(); }

 private:
  struct State {
    std::optional<Value> value;
    std::exception_ptr failure;
    IntrusiveList<Waiter> waiting;

    bool isDone() const { return value.has_value() || failure; }
  };

  struct Outcome {
    State& state;
    Waiter waiter;

    bool await_ready() const { return state.isDone(); }
    void await_suspend(std::coroutine_handle<> task) { waiter.WaitIn(state.waiting, task); }
    void await_resume() const {}
  };

  static Task<T> Await(std::shared_ptr<State> state) {
    co_await Outcome{*state};
    if (state->failure) std::rethrow_exception(state->failure);
    // Done without a failure, it has a value.
    if constexpr (!std::is_void_v<T>) co_return *state->value;  // NOLINT(bugprone-unchecked-optional-access)
  }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

namespace TaskDetail {

template <class T>
Task<> Relay(Task<T> work, CompletionSource<T> outcome) {
  struct CancelIfDropped {
    CompletionSource<T>& outcome;
    ~CancelIfDropped() { outcome.TrySetCancelled(); }
  } guard{outcome};

  try {
    if constexpr (std::is_void_v<T>) {
      co_await work;
      outcome.TrySetResult();
    } else {
      outcome.TrySetResult(co_await work);
    }
  } catch (...) {
    if (!outcome.isAwaited()) throw;
    outcome.TrySetException(std::current_exception());
  }
}

}  // namespace TaskDetail

/// Runs `work` on a lifetime of its own, and gives a task that only watches it: dropping the watcher leaves the work
/// running. When the lifetime ends first, the watcher gets TaskCancelled.
template <class T>
Task<T> RunOn(Lifetime& lifetime, Task<T> work) {
  if (work.isDone()) return work;
  CompletionSource<T> outcome;
  Task<T> watcher = outcome.task();
  Spawn(lifetime, TaskDetail::Relay(std::move(work), outcome));
  return watcher;
}

/// The result, or None once `seconds` have passed. The work goes on regardless, on `lifetime`.
template <class T>
Task<Option<typename CompletionSource<T>::Value>> WithTimeout(Lifetime& lifetime, Task<T> work, float seconds,
                                                              TimeKind kind = TimeKind::Real) {
  using Value = typename CompletionSource<T>::Value;
  constexpr auto race = [](Task<T> watcher, Task<> timer) -> Task<Option<Value>> {
    while (!watcher.isDone() && !timer.isDone()) co_await Yield();
    if (!watcher.isDone()) co_return None;
    if constexpr (std::is_void_v<T>) {
      co_await watcher;
      co_return Some(Unit());
    } else {
      co_return Some(co_await watcher);
    }
  };
  return race(RunOn(lifetime, std::move(work)), Delay(seconds, kind));
}

/// A value whose next write can be awaited. Unlike a reactive cell it reports a write of an equal value too.
template <class T>
class AsyncValue {
 public:
  explicit AsyncValue(T value = {}) : _value(std::move(value)) {}

  const T& value() const { return _value; }
  Task<T> Next() const { return _next.task(); }

  void Set(T value) {
    _value = value;
    std::exchange(_next, {}).TrySetResult(std::move(value));
  }

 private:
  T _value;
  CompletionSource<T> _next;
};

}  // namespace Engine
