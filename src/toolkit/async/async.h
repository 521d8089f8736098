// Frame streams, delays and repeated calls.
//
// An operation that names no host runs on the app's own, which outlives every scene. If its callback captures `this`,
// name a host or track the handle:
//
//     tracker().Track(ASync::WithDelay(2, [this] { Ring(); }));
#pragma once

#include <functional>
#include <utility>

#include "engine/async/routine.h"
#include "engine/scene/component.h"
#include "reactive/rx_val.h"
#include "toolkit/async/time_context.h"

namespace Quillkit::ASync {

using Action = std::function<void()>;
/// Called again for as long as it returns true.
using Repeated = std::function<bool()>;

/// The app's own host, on the entity "ASync Helper". It is made on first use, and anew, with new streams, if it has
/// been destroyed.
Component& behaviour();

/// The component that hosts the routines of `entity`.
Component& CoroutineHelper(Entity& entity);

IRxObservable2<Unit> onUpdate();
IRxObservable2<Unit> onLateUpdate();
/// True for a pause, false for a resume.
IRxObservable2<bool> onAppPause();
IRxObservable2<Unit> onAppQuit();
IRxVal<bool> hasFocus();

/// Where a routine runs: on a component, or on an entity. It ends when that is destroyed or switched off.
struct Host {
  Host(Component& component) : component(component) {}
  Host(Entity& entity) : component(CoroutineHelper(entity)) {}

  Component& component;
};

ICoroutine StartCoroutine(Routine body);

/// Starts `makeBody(promise)`, which is to complete the promise. Name the result type: `StartCoroutine<int>(...)`.
template <class T, std::invocable<Promise<T>> F>
Future<T> StartCoroutine(F makeBody) {
  return Future<T>::Async([&](const Promise<T>& promise) { ASync::StartCoroutine(makeBody(promise)); });
}

/// Runs on `behaviour`, or on the app's host if that is empty or dead. In game time even a delay of zero waits for the
/// next frame; on the other clocks it runs `action` inside the call.
ICoroutine WithDelay(float seconds, Action action, Handle<Component> behaviour = {},
                     TimeScale timeScale = TimeScale::Engine);
ICoroutine WithDelay(Duration duration, Action action, Handle<Component> behaviour = {},
                     TimeScale timeScale = TimeScale::Engine);
ICoroutine WithDelay(Duration duration, Action action, ITimeContext timeContext, Handle<Component> behaviour = {});
Future<Unit> WithDelayFuture(float seconds, Handle<Component> behaviour = {}, TimeScale timeScale = TimeScale::Engine);

/// Runs `act` once physics steps of `delay` seconds in all have passed while `entity` was active; for no delay, inside
/// the call. The result cancels it.
Action WithDelayFixedUpdate(Entity& entity, float delay, Action act);

ICoroutine NextFrame(Action action);
ICoroutine NextFrame(Host host, Action action);

/// For no frames `action` runs inside the call.
ICoroutine AfterXFrames(int framesToSkip, Action action);
ICoroutine AfterXFrames(Host host, int framesToSkip, Action action);

/// The first call of `f` is inside this call.
ICoroutine EveryFrame(Repeated f);
ICoroutine EveryFrame(Host host, Repeated f);

/// The first call of `f` is inside this call. The period is in real time, and at least a frame.
ICoroutine EveryXSeconds(float seconds, Repeated f);
ICoroutine EveryXSeconds(float seconds, Host host, Repeated f);
/// As above, but the first call comes after one period.
ICoroutine EveryXSecondsWithDelay(float seconds, Repeated f);

/// The ticks of the repetition that `createCoroutine` starts with the given function, and its handle, which is tracked.
std::pair<IRxObservable2<Unit>, ICoroutine> EveryXObservable(
    const ITracker& tracker, const std::function<ICoroutine(Repeated)>& createCoroutine);

// The bodies of the above, for building other routines.

Routine WithDelayEnumerator(Duration duration, Action action, ITimeContext timeContext);
Routine NextFrameEnumerator(Action action);
/// Never ends by itself.
Routine EveryFrameEnumerator(Action action);
Routine EveryWaitEnumerator(YieldInstruction wait, Repeated f);
Routine EveryWaitEnumeratorWithInitialDelay(YieldInstruction wait, Repeated f);
/// Runs `action` when `body` has run to its end.
Routine AfterThis(Routine body, Action action);

}  // namespace Quillkit::ASync
