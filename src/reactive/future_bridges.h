// From streams to futures, and from futures to streams and reactive values.
#pragma once

#include "core/future.h"
#include "reactive/rx_val.h"
#include "reactive/subject2.h"

namespace Quillkit {

/// Completes with the stream's next event; for a reactive value, at once. It waits until then or until `owner` is
/// disposed, which lets go of the stream: a stream that never emits keeps nothing for longer than its owner.
template <class T>
Future<T> ToFuture(const IRxObservable2<T>& stream, const ITracker& owner) {
  const Promise<T> promise;
  stream.subscribeForOneEvent(owner, [promise](const T& event) { promise.Complete(event); });
  return promise.future();
}

/// Empty until the future completes, and its result from then on.
template <class T>
IRxVal<Option<T>> ToRxVal(const Future<T>& future) {
  const auto attach = [future](const Emit<Option<T>>& emit) {
    const Disposable waiting = future.Subscribe([emit](const T& result) { emit(Some(result)); });
    return Subscription([waiting] { waiting.Dispose(); });
  };
  return RxVal::Create(Option<T>(), RxVal::RecomputeValue::Always([future] { return future.CurrentValue(); }), attach);
}

/// Emits the result to those who are subscribed when the future completes, so never if it is complete already.
template <class T>
IRxObservable2<T> ToRxObservable(const Future<T>& future) {
  const Subject2<T> subject;
  future.Subscribe([subject](const T& result) { subject.Push(result); });
  return subject;
}

}  // namespace Quillkit
