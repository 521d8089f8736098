// Between tasks on the one side, and futures, streams and reactive values on the other.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

#include "core/future.h"
#include "engine/async/completion_source.h"
#include "engine/scene/runtime.h"
#include "reactive/rx_val.h"
#include "reactive/subject2.h"

namespace Engine {

/// Looks at the future once a frame, at the time update, so whoever awaits it never resumes inside `Complete`. For a
/// complete future the task is done at once.
template <class T>
Task<T> ToTask(Future<T> future) {
  while (!future.isCompleted()) co_await Yield(Phase::TimeUpdate);
  co_return *future.CurrentValue();
}

namespace BridgeDetail {

template <class T, class Value>
Task<> CompleteWith(Task<T> task, Promise<Value> promise) {
  if constexpr (std::is_void_v<T>) {
    co_await task;
    promise.Complete();
  } else {
    promise.Complete(co_await task);
  }
}

/// The wait for an element begins before the one before it is handled, so one that the handler causes is not lost.
template <class Next, class Handler>
Task<> ForEachElement(Next next, Handler handler, std::stop_token stop = {}) {
  for (auto awaited = next(); !stop.stop_requested();) {
    auto element = co_await awaited;
    if (stop.stop_requested()) break;
    awaited = next();
    handler(std::move(element));
  }
}

/// Handles the elements for as long as the subscription is kept and in force.
template <class Next, class Handler>
Subscription SubscribeToElements(Next next, Handler handler) {
  const auto slot = std::make_shared<TaskSlot>();
  slot->Start(AppLifetime(), ForEachElement(std::move(next), std::move(handler)));
  return Subscription([slot] { slot->Cancel(); });
}

}  // namespace BridgeDetail

/// Runs the task on `lifetime`. If it fails, that is logged; if it fails or is dropped, the future never completes.
template <class T, class Value = typename CompletionSource<T>::Value>
Future<Value> ToFuture(Lifetime& lifetime, Task<T> task) {
  return Future<Value>::Async(
      [&](Promise<Value> promise) { Spawn(lifetime, BridgeDetail::CompleteWith(std::move(task), promise)); });
}

/// Follows the value, and reports only real changes.
template <class T>
IRxVal<T> ToRxVal(std::shared_ptr<AsyncValue<T>> source) {
  const auto attach = [source](const Emit<T>& emit) {
    return BridgeDetail::SubscribeToElements([source] { return source->Next(); },
                                             [source, emit](const T&) { emit(T(source->value())); });
  };
  return RxVal::Create<T>(source->value(), RxVal::RecomputeValue::Always([source] { return source->value(); }), attach);
}

/// A sequence that arrives over time is a function that gives the task of its next element, as `AsyncValue::Next` does.
template <class Next>
using ElementOf = decltype(std::declval<Next&>()().TakeResult());

/// Emits the sequence's elements from now until the tracker ends.
template <class Next>
IRxObservable2<ElementOf<Next>> ToRxObservable(Next next, const ITracker& tracker) {
  const Subject2<ElementOf<Next>> elements;
  tracker.Track(
      BridgeDetail::SubscribeToElements(std::move(next), [elements](auto element) { elements.Push(element); }));
  return elements;
}

/// Calls `action(element, stopSource)` for the sequence's elements, until it requests the stop or the lifetime ends.
template <class Next, class Action>
void SubscribeWithCancellation(Lifetime& lifetime, Next next, Action action) {
  std::stop_source cancellation;
  auto handler = [cancellation, action](const ElementOf<Next>& element) mutable { action(element, cancellation); };
  Spawn(lifetime, BridgeDetail::ForEachElement(std::move(next), std::move(handler), cancellation.get_token()));
}

}  // namespace Engine
