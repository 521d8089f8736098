#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "core/duration.h"
#include "engine/async/routine.h"
#include "engine/scene/component.h"

namespace Quillkit {

/// Names one of the engine's four clocks. `Engine` is game time.
enum class TimeScale { Realtime, Engine, FixedTime, UnscaledTime };

/// A clock on which delays are counted, and the component that hosts them, if it is not to be the app's own host.
/// A shared handle, equal only to its copies. The usual ones are in `TimeContextU`.
class ITimeContext {
 public:
  using TimeSpan = std::chrono::duration<double>;

  explicit ITimeContext(std::function<TimeSpan()> passedSinceStartup, Handle<Component> behaviour = {});

  /// A new context on the same clock.
  ITimeContext WithBehaviour(Handle<Component> behaviour) const;

  TimeSpan passedSinceStartup() const;

  ICoroutine After(Duration duration, std::function<void()> act) const;

  // Repetitions. Their handles say `Stopped` as soon as they are disposed, also from inside the action. Between two
  // calls of the action lies at least one wait, whatever the delay.

  /// Calls `action` after `firstDelay`, and again after each delay that it gives.
  ICoroutine Every(Duration firstDelay, std::function<Option<Duration>()> action) const;
  /// Calls `action` after each calculated delay, for as long as it returns true.
  ICoroutine Every(std::function<Duration()> calculateDelay, std::function<bool()> action) const;
  ICoroutine EveryForever(std::function<Duration()> calculateDelay, std::function<void()> action) const;

  bool operator==(const ITimeContext&) const = default;
  std::size_t Hash() const { return std::hash<std::shared_ptr<const Definition>>()(_definition); }

 private:
  struct Definition;

  ICoroutine StartRepetition(Routine body) const;

  std::shared_ptr<const Definition> _definition;
};

/// The body that ends when `duration` has passed on the clock of `timeContext`.
Routine WaitFor(Duration duration, ITimeContext timeContext);

namespace TimeContextU {

/// Game time, the default.
const ITimeContext& playMode();
const ITimeContext& unscaledTime();
const ITimeContext& fixedTime();
const ITimeContext& realTime();

}  // namespace TimeContextU

/// These throw for a value that is none of the four.
namespace TimeScaleExts {

float Now(TimeScale ts);
/// The length of the frame, or for `FixedTime` of a physics step.
float Delta(TimeScale ts);
const ITimeContext& AsContext(TimeScale ts);

}  // namespace TimeScaleExts
}  // namespace Quillkit
