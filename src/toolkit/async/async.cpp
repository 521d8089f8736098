/*
 * Builds delays, frame skips and repetitions as routines and starts them on a component. The
 * overloads lead into one another: a missing host becomes the app's own, seconds become a
 * `Duration` and a time scale becomes a time context, until a body made with `AfterThis` or
 * `EveryWaitEnumerator` reaches the engine. `WithDelayFixedUpdate` goes another way and counts
 * physics steps in a helper component on the entity.
 */
#include "toolkit/async/async.h"

#include "engine/scene/entity.h"
#include "engine/scene/game_time.h"
#include "reactive/subject2.h"

namespace Quillkit::ASync {
namespace {

/// Counts down physics steps, runs an action and removes itself.
class ASyncFixedUpdateHelperBehaviour final : public Component {
 public:
  ASyncFixedUpdateHelperBehaviour(float timeLeft, Action act) : _timeLeft(timeLeft), _act(std::move(act)) {}

  /// The component stays until the end of the frame, which may bring more steps, so the action goes now.
  Action Finish() {
    Destroy();
    // Emptying `_act` keeps later steps from running it again. The caller decides what becomes of
    // the action: `OnFixedUpdate` runs it, the cancelling function drops it.
    return std::exchange(_act, nullptr);
  }

  void OnFixedUpdate() override {
    // Repeated float subtraction can leave a tiny rest above zero, which would put the action off
    // by one more step.
    constexpr float kRoundingSlack = 0.00001f;
    _timeLeft -= Time::kFixedDeltaTime;
    if (_act && _timeLeft <= kRoundingSlack) Finish()();
  }

 private:
  float _timeLeft;
  Action _act;
};

/// A repetition whose wait is no wait would never leave its step.
YieldInstruction AtLeastAFrame(YieldInstruction wait) { return wait.isOverAtOnce() ? kNextFrame : wait; }

// For a count of zero or less it yields nothing, so an action chained behind it follows at once.
Routine SkipFrames(int count) {
  for (; count > 0; --count) co_yield kNextFrame;
}

}  // namespace

ICoroutine StartCoroutine(Routine body) { return Engine::StartCoroutine(behaviour(), std::move(body)); }

ICoroutine WithDelay(float seconds, Action action, Handle<Component> behaviour, TimeScale timeScale) {
  return WithDelay(Duration(seconds), std::move(action), behaviour, timeScale);
}

ICoroutine WithDelay(Duration duration, Action action, Handle<Component> behaviour, TimeScale timeScale) {
  return WithDelay(duration, std::move(action), TimeScaleExts::AsContext(timeScale), behaviour);
}

ICoroutine WithDelay(Duration duration, Action action, ITimeContext timeContext, Handle<Component> behaviour) {
  // The parameter hides the function of the same name, hence the qualified call.
  return Engine::StartCoroutine(behaviour ? *behaviour : ASync::behaviour(),
                                WithDelayEnumerator(duration, std::move(action), std::move(timeContext)));
}

Future<Unit> WithDelayFuture(float seconds, Handle<Component> behaviour, TimeScale timeScale) {
  // The action is empty because the end of the coroutine itself completes the future.
  return WithDelay(seconds, [] {}, behaviour, timeScale).ToFuture().DiscardValue();
}

Action WithDelayFixedUpdate(Entity& entity, float delay, Action act) {
  constexpr float kShortestDelay = 0.000001f;
  if (delay < kShortestDelay) {
    act();
    // The action has already run, so there is nothing left to cancel.
    return [] {};
  }
  // Holds a handle rather than a reference, so that cancelling after the helper is gone does
  // nothing.
  return [helper = Handle(entity.AddComponent<ASyncFixedUpdateHelperBehaviour>(delay, std::move(act)))] {
    if (helper) helper->Finish();
  };
}

ICoroutine NextFrame(Action action) { return NextFrame(behaviour(), std::move(action)); }

ICoroutine NextFrame(Host host, Action action) { return AfterXFrames(host, 1, std::move(action)); }

ICoroutine AfterXFrames(int framesToSkip, Action action) {
  return AfterXFrames(behaviour(), framesToSkip, std::move(action));
}

ICoroutine AfterXFrames(Host host, int framesToSkip, Action action) {
  return Engine::StartCoroutine(host.component, AfterThis(SkipFrames(framesToSkip), std::move(action)));
}

ICoroutine EveryFrame(Repeated f) { return EveryFrame(behaviour(), std::move(f)); }

ICoroutine EveryFrame(Host host, Repeated f) {
  return Engine::StartCoroutine(host.component, EveryWaitEnumerator(kNextFrame, std::move(f)));
}

ICoroutine EveryXSeconds(float seconds, Repeated f) { return EveryXSeconds(seconds, behaviour(), std::move(f)); }

ICoroutine EveryXSeconds(float seconds, Host host, Repeated f) {
  return Engine::StartCoroutine(host.component,
                                EveryWaitEnumerator(WaitForSecondsRealtimeReusable(seconds), std::move(f)));
}

ICoroutine EveryXSecondsWithDelay(float seconds, Repeated f) {
  return StartCoroutine(EveryWaitEnumeratorWithInitialDelay(WaitForSecondsRealtimeReusable(seconds), std::move(f)));
}

std::pair<IRxObservable2<Unit>, ICoroutine> EveryXObservable(
    const ITracker& tracker, const std::function<ICoroutine(Repeated)>& createCoroutine) {
  const Subject2<> ticks;
  // With a function such as `EveryXSeconds` the first tick is pushed inside this call, before the
  // caller has the stream to subscribe to.
  const ICoroutine repetition = createCoroutine([ticks] {
    ticks.Push();
    // The repetition never ends by its own result; it runs until its handle or its host stops it.
    return true;
  });
  tracker.Track(repetition);
  return {ticks, repetition};
}

Routine WithDelayEnumerator(Duration duration, Action action, ITimeContext timeContext) {
  return AfterThis(WaitFor(duration, std::move(timeContext)), std::move(action));
}

Routine NextFrameEnumerator(Action action) { return AfterThis(SkipFrames(1), std::move(action)); }

Routine EveryFrameEnumerator(Action action) {
  while (true) {
    action();
    co_yield kNextFrame;
  }
}

// Asks `f` before each wait: results of true, true, false make three calls with two waits between
// them.
Routine EveryWaitEnumerator(YieldInstruction wait, Repeated f) {
  while (f()) co_yield AtLeastAFrame(wait);
}

Routine EveryWaitEnumeratorWithInitialDelay(YieldInstruction wait, Repeated f) {
  // Waits before each call, so the same three results take three waits.
  do {
    co_yield AtLeastAFrame(wait);
  } while (f());
}

// The parameters are values because a coroutine keeps its own copies of them across a yield; a
// reference to a caller's temporary would dangle.
Routine AfterThis(Routine body, Action action) {
  co_yield std::move(body);
  // Not reached if the routine is stopped while `body` still runs.
  action();
}

}  // namespace Quillkit::ASync
