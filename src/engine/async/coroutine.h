#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/future.h"
#include "reactive/subscription.h"

namespace Engine {

/// How far a routine has come.
enum class CoroutineState : std::uint8_t { Running, Stopped, Finished };

/// When the handle of a routine that was told to stop says `Stopped`. The body takes no further step either way.
enum class StopTiming { AtNextStep, AtOnce };

/// Told whether the routine ran to its end, as against being stopped.
using CoroutineFinishedOrStopped = std::function<void(bool finished)>;

/// The shared handle of a started routine. Dropping it stops nothing; disposing it, or a tracker that tracks it, does.
class ICoroutine {
 public:
  /// What the handles of one routine share with its runner.
  struct Progress {
    StopTiming stopTiming;
    bool shouldStop = false;
    Promise<bool> finished;
  };

  /// No routine. It counts as finished.
  ICoroutine() = default;
  explicit ICoroutine(std::shared_ptr<Progress> progress) : _progress(std::move(progress)) {}

  CoroutineState state() const;
  bool IsRunning() const { return state() == CoroutineState::Running; }
  /// Also true for a stopped routine.
  bool IsFinished() const { return !IsRunning(); }

  void Stop() const;
  void Dispose() const { Stop(); }

  /// Calls `onFinish` when the routine is over, or at once if it is already.
  Subscription OnComplete(CoroutineFinishedOrStopped onFinish) const;
  /// True if the routine ran to its end, false if it was stopped.
  Future<bool> ToFuture() const;

  bool operator==(const ICoroutine&) const = default;

 private:
  std::shared_ptr<Progress> _progress;
};

}  // namespace Engine
