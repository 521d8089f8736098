#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "core/option.h"
#include "engine/async/coroutine.h"
#include "engine/async/waits.h"

namespace Engine {

class Component;

/// What a routine waits for between two of its steps.
struct YieldInstruction {
  Phase phase = Phase::Routines;
  float seconds = 0;
  TimeKind clock = TimeKind::Scaled;

  /// A wait outside game time is looked at by the routine every frame, and so ends early when the routine is stopped.
  bool isPolled() const { return clock != TimeKind::Scaled; }
  /// Whether the routine goes on within the same step.
  bool isOverAtOnce() const { return isPolled() && !(seconds > 0); }
};

inline constexpr YieldInstruction kNextFrame{};
inline constexpr YieldInstruction kWaitForFixedUpdate{Phase::PhysicsStep};
inline constexpr YieldInstruction kWaitForEndOfFrame{Phase::EndOfFrame};

/// In game time, and at least until the next frame.
constexpr YieldInstruction WaitForSeconds(float seconds) { return {.seconds = seconds}; }
constexpr YieldInstruction WaitForSecondsUnscaled(float seconds) {
  return {.seconds = seconds, .clock = TimeKind::Unscaled};
}
constexpr YieldInstruction WaitForSecondsRealtimeReusable(float seconds) {
  return {.seconds = seconds, .clock = TimeKind::Real};
}

/// The body of a step routine. Unlike a Task it does nothing until it is started, it ends when its host is switched
/// off, and it has a handle that stops it. It yields a YieldInstruction, another body (which costs no frame to enter
/// or leave), or the handle of a running routine to wait for.
///
///     Routine Lamp::Blink(int times) {
///       for (int i = 0; i < times; ++i) {
///         Toggle();
///         co_yield WaitForSeconds(0.5f);
///       }
///     }
///
/// As with tasks, parameters are taken by value and a body is never a capturing lambda.
class [[nodiscard]] Routine {
 public:
  class promise_type;

  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept;
  ~Routine();

  /// Runs to the next wait. None when the body has ended, or as soon as `shouldStop` is found set. Passes on what the
  /// body throws.
  Option<YieldInstruction> Step(const bool& shouldStop);

 private:
  explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

  std::coroutine_handle<promise_type> _frame;
};

/// Holds what the body yielded last.
class Routine::promise_type {
 public:
  Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  std::suspend_always initial_suspend() { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { _failure = std::current_exception(); }

  std::suspend_always yield_value(YieldInstruction wait);
  std::suspend_always yield_value(Routine nested);
  std::suspend_always yield_value(ICoroutine running);

  /// Tasks await; routines yield.
  void await_transform(auto&&) = delete;

 private:
  friend class Routine;

  Option<YieldInstruction> _wait;
  Option<Routine> _nested;
  std::exception_ptr _failure;
};

/// Takes the first step inside the call. The routine is no longer stepped, and its handle stays `Running`, once `host`
/// is destroyed, its entity is switched off, or the body throws. On an inactive entity it does not start.
ICoroutine StartCoroutine(Component& host, Routine body, StopTiming stopTiming = StopTiming::AtNextStep);

}  // namespace Engine
