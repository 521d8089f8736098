/*
 * Builds the longer waits from repeated Yields. Each loop suspends before it tests, so even a
 * condition that already holds costs one run of the phase.
 */
#include "engine/async/waits.h"

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/game_time.h"

namespace Engine {
namespace {

double Now(TimeKind kind) {
  const Time::Clocks& clocks = Time::now();
  return kind == TimeKind::Scaled ? clocks.scaled : kind == TimeKind::Unscaled ? clocks.unscaled : clocks.real;
}

}  // namespace

// With the clock at 10, half a second is due at 10.499999.
Deadline::Deadline(float seconds, TimeKind kind) : _due(Now(kind) + seconds - kSlackSeconds), _kind(kind) {}

// Negated so that a due time that is not a number counts as reached instead of waiting forever.
bool Deadline::isReached() const { return !(Now(_kind) < _due); }

Task<> WaitForNextFrame(Phase phase) { return WaitForFrames(1, phase); }

Task<> WaitForFrames(int count, Phase phase) {
  // From frame 10, a count of 1 is due at 11; a count of 0 still yields once.
  const std::int64_t due = Time::frameCount() + count;
  do {
    co_await Yield(phase);
  } while (Time::frameCount() < due);
}

Task<> Delay(float seconds, TimeKind kind, Phase phase) {
  if (!(seconds >= 0)) throw ArgumentError(fmt::format("Cannot wait for {} seconds.", seconds));
  const Deadline deadline(seconds, kind);
  do {
    co_await Yield(phase);
  } while (!deadline.isReached());
}

Task<> WaitUntil(std::function<bool()> test, Phase phase) {
  do {
    co_await Yield(phase);
  } while (!test());
}

Task<> WaitWhile(std::function<bool()> test, Phase phase) {
  return WaitUntil([test = std::move(test)] { return !test(); }, phase);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr firstFailure;
  // The tasks have already started, so awaiting them in turn does not run them one after another.
  for (Task<>& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (firstFailure) {
        Log::Guard([] { throw; });
      } else {
        firstFailure = std::current_exception();
      }
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace Engine
