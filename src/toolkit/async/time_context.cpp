#include "toolkit/async/time_context.h"

#include "engine/scene/game_time.h"
#include "toolkit/async/async.h"

namespace Quillkit {
namespace {

template <double Time::Clocks::* kClock>
const ITimeContext& StandardContext() {
  static const ITimeContext context([] { return ITimeContext::TimeSpan(Time::now().*kClock); });
  return context;
}

YieldInstruction ShortestWait(const ITimeContext& timeContext) {
  return timeContext == TimeContextU::fixedTime() ? kWaitForFixedUpdate : kNextFrame;
}

/// Asks for the delay only in its own first step, which a repetition that its action has stopped never takes.
Routine WaitToRepeat(std::function<Duration()> nextDelay, ITimeContext timeContext) {
  if (const Duration delay = nextDelay(); delay.totalSeconds() > Deadline::kSlackSeconds) {
    co_yield WaitFor(delay, timeContext);
  } else {
    co_yield ShortestWait(timeContext);
  }
}

Routine Repeat(ITimeContext timeContext, Duration firstDelay, std::function<bool()> action,
               std::function<Duration()> nextDelay) {
  co_yield WaitFor(firstDelay, timeContext);
  while (action()) co_yield WaitToRepeat(std::ref(nextDelay), timeContext);
}

}  // namespace

/// What the copies of one context share.
struct ITimeContext::Definition {
  std::function<TimeSpan()> clock;
  Handle<Component> maybeBehaviour;
};

ITimeContext::ITimeContext(std::function<TimeSpan()> passedSinceStartup, Handle<Component> behaviour)
    : _definition(std::make_shared<Definition>(std::move(passedSinceStartup), behaviour)) {}

ITimeContext ITimeContext::WithBehaviour(Handle<Component> behaviour) const {
  return ITimeContext(_definition->clock, behaviour);
}

ITimeContext::TimeSpan ITimeContext::passedSinceStartup() const { return _definition->clock(); }

ICoroutine ITimeContext::After(Duration duration, std::function<void()> act) const {
  return ASync::WithDelay(duration, std::move(act), *this, _definition->maybeBehaviour);
}

ICoroutine ITimeContext::Every(Duration firstDelay, std::function<Option<Duration>()> action) const {
  const auto next = std::make_shared<Option<Duration>>();
  const auto runAction = [next, action = std::move(action)] { return (*next = action()).isSome(); };
  return StartRepetition(Repeat(*this, firstDelay, runAction, [next] { return **next; }));
}

ICoroutine ITimeContext::Every(std::function<Duration()> calculateDelay, std::function<bool()> action) const {
  const Duration firstDelay = calculateDelay();
  return StartRepetition(Repeat(*this, firstDelay, std::move(action), std::move(calculateDelay)));
}

ICoroutine ITimeContext::EveryForever(std::function<Duration()> calculateDelay, std::function<void()> action) const {
  return Every(std::move(calculateDelay), [action = std::move(action)] {
    action();
    return true;
  });
}

ICoroutine ITimeContext::StartRepetition(Routine body) const {
  const Handle<Component>& behaviour = _definition->maybeBehaviour;
  return StartCoroutine(behaviour ? *behaviour : ASync::behaviour(), std::move(body), StopTiming::AtOnce);
}

Routine WaitFor(Duration duration, ITimeContext timeContext) {
  if (timeContext == TimeContextU::playMode()) {
    co_yield WaitForSeconds(duration.totalSeconds());
    co_return;
  }
  const auto due =
      timeContext.passedSinceStartup() + duration.ToTimeSpan() - ITimeContext::TimeSpan(Deadline::kSlackSeconds);
  while (timeContext.passedSinceStartup() < due) co_yield ShortestWait(timeContext);
}

const ITimeContext& TimeContextU::playMode() { return StandardContext<&Time::Clocks::scaled>(); }
const ITimeContext& TimeContextU::unscaledTime() { return StandardContext<&Time::Clocks::unscaled>(); }
const ITimeContext& TimeContextU::fixedTime() { return StandardContext<&Time::Clocks::fixed>(); }
const ITimeContext& TimeContextU::realTime() { return StandardContext<&Time::Clocks::real>(); }

float TimeScaleExts::Now(TimeScale ts) { return static_cast<float>(AsContext(ts).passedSinceStartup().count()); }

float TimeScaleExts::Delta(TimeScale ts) {
  switch (ts) {
    case TimeScale::Engine: return Time::deltaTime();
    case TimeScale::FixedTime: return Time::kFixedDeltaTime;
    case TimeScale::Realtime:
    case TimeScale::UnscaledTime: return Time::unscaledDeltaTime();
  }
  throw ArgumentError("ts is out of range: " + ToText(ts));
}

const ITimeContext& TimeScaleExts::AsContext(TimeScale ts) {
  switch (ts) {
    case TimeScale::Realtime: return TimeContextU::realTime();
    case TimeScale::Engine: return TimeContextU::playMode();
    case TimeScale::FixedTime: return TimeContextU::fixedTime();
    case TimeScale::UnscaledTime: return TimeContextU::unscaledTime();
  }
  throw ArgumentError("ts is out of range: " + ToText(ts));
}

}  // namespace Quillkit
