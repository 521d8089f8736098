#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/scene/lifetime.h"

namespace Engine {

template <class T = void>
class Task;

/// Thrown at a wait for work that was dropped. It unwinds the waiting task too, and is never logged.
class TaskCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The awaited work was dropped."; }
};

namespace TaskDetail {

[[noreturn]] void ThrowNoResult();

/// What every task's coroutine has, whatever its result. Tasks that await one another form a chain.
class PromiseBase : public LifetimeBound {
 public:
  /// Frees the coroutine; if its chain is running just now, at its next wait.
  void Drop();
  /// Nobody will await it: a failure is logged when it happens.
  void ExpectNoAwaiter();
  /// Hands the coroutine to the lifetime.
  void DetachOnto(Lifetime& lifetime);
  bool isDone() const { return _self.done(); }

  std::suspend_never initial_suspend() { return {}; }
  auto final_suspend() noexcept { return FinalAwaiter{{}, *this}; }
  void unhandled_exception() { _failure = std::current_exception(); }

  template <class Awaitable>
  auto await_transform(Awaitable&& awaitable) {
    if constexpr (requires { std::forward<Awaitable>(awaitable).operator co_await(); }) {
      using Awaiter = decltype(std::forward<Awaitable>(awaitable).operator co_await());
      return Wait<Awaiter>{std::forward<Awaitable>(awaitable).operator co_await(), *this};
    } else {
      return Wait<Awaitable&>{awaitable, *this};
    }
  }

 protected:
  ~PromiseBase();
  void RethrowFailure();

  std::coroutine_handle<> _self;

 private:
  template <class>
  friend class Engine::Task;

  /// Goes round every co_await, to know when the coroutine runs and to drop it at the first safe moment.
  template <class Awaiter>
  struct Wait {
    Awaiter awaiter;
    PromiseBase& promise;

    bool await_ready() { return !promise._dropAtNextWait && awaiter.await_ready(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> self) {
      if (promise.Suspend()) awaiter.await_suspend(self);
    }

    decltype(auto) await_resume() {
      promise._isRunning = true;
      promise._awaited = nullptr;
      return awaiter.await_resume();
    }
  };

  struct FinalAwaiter : std::suspend_always {
    PromiseBase& promise;
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return promise.Finish(); }
  };

  void OnLifetimeEnded() final { Drop(); }
  void Join(PromiseBase& awaiter);
  /// False when the coroutine was freed instead.
  bool Suspend();
  std::coroutine_handle<> Finish();
  void ReportFailure();

  std::exception_ptr _failure;
  PromiseBase* _awaiter = nullptr;
  PromiseBase* _awaited = nullptr;
  PromiseBase* _dropAtNextWait = nullptr;  ///< The head of the chain, when that was dropped while this ran.
  bool _isRunning = true;
  bool _expectsAwaiter = true;
  bool _isDetached = false;
};

template <class T>
class Result {
 public:
  template <class U = T>
  void return_value(U&& value) {
    _value.emplace(std::forward<U>(value));
  }
  /// Only once the task is done without a failure, which it then cannot be without a value.
  T TakeValue() { return std::move(*_value); }  // NOLINT(bugprone-unchecked-optional-access)

 private:
  std::optional<T> _value;
};

template <>
class Result<void> {
 public:
  void return_void() {}
  void TakeValue() {}
};

}  // namespace TaskDetail

/// A coroutine that starts inside the call and runs to its first real wait. The Task owns it: destroying the Task drops
/// the work, frees its locals and never resumes it. So await it, `Spawn` it on a lifetime, or keep it in a TaskSlot.
///
/// Coroutines take their parameters by value and are never capturing lambdas. A failure that nobody awaits is logged.
template <class T>
class [[nodiscard]] Task {
 public:
  class promise_type final : public TaskDetail::PromiseBase, public TaskDetail::Result<T> {
   public:
    Task get_return_object() {
      _self = std::coroutine_handle<promise_type>::from_promise(*this);
      return Task(*this);
    }
  };

  /// No work. It counts as done, and only a Task<> of this kind can be awaited.
  Task() = default;
  Task(Task&& other) noexcept : _promise(std::exchange(other._promise, nullptr)) {}

  Task& operator=(Task other) noexcept {
    std::swap(_promise, other._promise);
    return *this;
  }

  ~Task() {
    if (_promise) _promise->Drop();
  }

  bool isDone() const { return !_promise || _promise->isDone(); }

  /// The result of a task that is done, or its failure thrown. It can be taken once.
  T TakeResult() {
    if constexpr (std::is_void_v<T>) {
      if (!_promise) return;
    }
    if (!_promise || !_promise->isDone()) TaskDetail::ThrowNoResult();
    _promise->RethrowFailure();
    return _promise->TakeValue();
  }

  // One coroutine can await a task. Awaiting a finished one does not yield.
  bool await_ready() const { return isDone(); }
  T await_resume() { return TakeResult(); }

  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> awaiter) {
    _promise->Join(awaiter.promise());
  }

 private:
  template <class U>
  friend void Spawn(Lifetime&, Task<U>);
  friend class TaskSlot;

  explicit Task(promise_type& promise) : _promise(&promise) {}

  promise_type* _promise = nullptr;
};

/// Lets the task run on by itself until it ends, or until the lifetime does.
template <class T>
void Spawn(Lifetime& lifetime, Task<T> task) {
  if (task._promise) std::exchange(task._promise, nullptr)->DetachOnto(lifetime);
}

/// Holds at most one running task: starting another replaces it. It can be restarted or cancelled from inside that
/// task.
class TaskSlot final : private LifetimeBound {
 public:
  void Start(Lifetime& lifetime, Task<> task);
  void Cancel();
  bool isRunning() const { return !_task.isDone(); }

 private:
  void OnLifetimeEnded() override { Cancel(); }

  Task<> _task;
};

}  // namespace Engine
