// Between tasks on one side, and futures, streams and reactive values on the other.
#pragma once

#include <memory>
#include <stop_token>

#include "core/future.h"
#include "engine/async/completion_source.h"
#include "engine/scene/runtime.h"
#include "reactive/rx_val.h"
#include "reactive/subject2.h"

namespace Engine {

/// Done at once for a complete future. Otherwise it looks once a frame, at the time update, so the awaiting code never
/// resumes inside `Complete`.
template <class T>
Task<T> ToTask(Future<T> future) {
  while (!future.isCompleted()) co_await Yield(Phase::TimeUpdate);
  co_return *future.CurrentValue();
}

namespace TaskDetail {

template <class T, class Value>
Task<> CompleteWithResult(Task<T> task, Promise<Value> promise) {
  if constexpr (std::is_void_v<T>) {
    co_await task;
    promise.Complete();
  } else {
    promise.Complete(co_await task);
  }
}

template <class T>
Task<> ForwardWrites(std::shared_ptr<AsyncValue<T>> source, std::function<void(const T&)> onWrite,
                     std::stop_token stop = {}) {
  for (Task<T> next = source->Next(); !stop.stop_requested();) {
    co_await next;
    if (stop.stop_requested()) break;
    next = source->Next();  // Before the call, which may write again.
    onWrite(T(source->value()));
  }
}

template <class T>
Subscription SubscribeToWrites(std::shared_ptr<AsyncValue<T>> source, std::function<void(const T&)> onWrite) {
  const auto forwarding = std::make_shared<TaskSlot>();
  forwarding->Start(AppLifetime(), ForwardWrites(std::move(source), std::move(onWrite)));
  return Subscription([forwarding] { forwarding->Cancel(); });
}

}  // namespace TaskDetail

/// Runs `task` on `lifetime`. If it fails, which is logged, or is dropped, the future never completes.
template <class T, class Value = typename CompletionSource<T>::Value>
Future<Value> ToFuture(Task<T> task, Lifetime& lifetime = AppLifetime()) {
  const Promise<Value> promise;
  Spawn(lifetime, TaskDetail::CompleteWithResult(std::move(task), promise));
  return promise.future();
}

/// The awaitable value as a reactive one, which passes on changes only.
template <class T>
IRxVal<T> ToRxVal(std::shared_ptr<AsyncValue<T>> source) {
  return RxVal::Create(source->value(), RxVal::RecomputeValue::Always([source] { return source->value(); }),
                       [source](const Emit<T>& emit) { return TaskDetail::SubscribeToWrites<T>(source, emit); });
}

/// The stream of the writes to `trigger`, equal ones included, from now until `tracker` is disposed.
template <class T>
IRxObservable2<T> ToRxObservable(std::shared_ptr<AsyncValue<T>> trigger, const ITracker& tracker) {
  const Subject2<T> writes;
  tracker.Track(TaskDetail::SubscribeToWrites<T>(std::move(trigger), [writes](const T& value) { writes.Push(value); }));
  return writes;
}

/// Calls `action(value, stopSource)` at each write, until it requests the stop or `lifetime` ends.
template <class T, class Action>
void SubscribeWithCancellation(std::shared_ptr<AsyncValue<T>> source, Lifetime& lifetime, Action action) {
  std::stop_source cancellation;
  const auto onWrite = [cancellation, action](const T& value) mutable { action(value, cancellation); };
  Spawn(lifetime, TaskDetail::ForwardWrites<T>(std::move(source), onWrite, cancellation.get_token()));
}

}  // namespace Engine
