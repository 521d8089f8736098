// Operators that cross between reactive values and streams.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "core/option.h"
#include "reactive/observable_ops.h"
#include "reactive/rx_ref.h"

namespace Quillkit {

/// Whether a value made from a stream also follows that stream while nobody subscribes to the value.
/// It refers to its tracker, so make it in the call that takes it.
class RxObservableToIRxValMode {
 public:
  static RxObservableToIRxValMode notUpdatedWithoutSubscribers() { return {}; }

  /// The value follows the stream until `tracker` is disposed.
  static RxObservableToIRxValMode UpdatedWithoutSubscribers(const ITracker& tracker) {
    RxObservableToIRxValMode mode;
    mode._tracker = &tracker;
    return mode;
  }

  template <class T>
  void Apply(const IRxVal<T>& rx) const {
    if (_tracker) rx.Subscribe(*_tracker, [] {});
  }

  bool operator==(const RxObservableToIRxValMode&) const = default;

 private:
  const ITracker* _tracker = nullptr;
};

namespace ObservableOps {

/// The value of `computeValue`, taken at each event while subscribed, and at each read otherwise.
template <std::invocable F, class T = MappedType<F>>
IRxVal<T> ToRxVal(const IRxObservable2<Unit>& o, F computeValue) {
  const auto compute = [shared = std::make_shared<F>(std::move(computeValue))]() -> T { return (*shared)(); };
  return RxVal::Create<T>(compute(), RxVal::RecomputeValue::Always(compute), [o, compute](const Emit<T>& emit) {
    return o.Subscribe(NoOpDisposableTracker::instance(), [compute, emit] { emit(compute()); });
  });
}

/// Starts as `initial` and becomes `mapper(event)`, or `mapper(event, current value)`, at each event.
template <class A, class B, class F>
IRxVal<B> ToRxVal(const IRxObservable2<A>& o, RxObservableToIRxValMode mode, B initial, F mapper) {
  const auto next = [mapper = std::move(mapper)](const A& event, const Emit<B>& emit) mutable {
    if constexpr (std::invocable<F&, const A&, const B&>) {
      if (const auto self = emit.stream()) emit(mapper(event, static_cast<ValueNode<B>&>(*self).value()));
    } else {
      emit(CallWithEvent(mapper, event));
    }
  };
  const IRxVal<B> result =
      RxVal::Create<B>(std::move(initial), RxVal::RecomputeValue::Never<B>(), ForEachEvent<B>(o, next));
  mode.Apply(result);
  return result;
}

/// The last event, or `initial` before the first.
template <class A>
IRxVal<A> ToRxVal(const IRxObservable2<A>& o, RxObservableToIRxValMode mode, std::type_identity_t<A> initial) {
  return ObservableOps::ToRxVal(o, mode, std::move(initial), std::identity{});
}

/// The value of `mapper`, taken now and at each event.
template <std::invocable F>
auto ToRxVal(const IRxObservable2<Unit>& o, RxObservableToIRxValMode mode, F mapper) {
  auto initial = mapper();
  return ObservableOps::ToRxVal(o, mode, std::move(initial), std::move(mapper));
}

/// The content of the last full event, or `initialValue` before the first.
template <class A>
IRxVal<A> CollectLastValue(const IRxObservable2<Option<A>>& rx, RxObservableToIRxValMode mode,
                           std::type_identity_t<A> initialValue) {
  return ObservableOps::ToRxVal(ObservableOps::Collect(rx, std::identity{}), mode, std::move(initialValue));
}

}  // namespace ObservableOps

namespace RxValOps {

/// The stream of the mapped changes. Its first subscriber also gets the mapped current value.
template <class A, class F>
auto ToEventSource(const IRxVal<A>& rxVal, F mapper) {
  return ObservableOps::Map(rxVal, std::move(mapper));
}

template <class A>
IRxObservable2<Unit> ToEventSource(const IRxVal<A>& rxVal) {
  return ObservableOps::DiscardValue(rxVal);
}

/// The value of `zipper(data, event, previous result)`. The event is there only in the call that it caused.
/// Name the result type: `ZipWithObservable<int>(...)`.
template <class R, class Data, class Event, class F>
IRxVal<R> ZipWithObservable(const IRxVal<Data>& rxVal, const IRxObservable2<Event>& observable,
                            RxObservableToIRxValMode mode, F zipper) {
  struct State {
    F zipper;
    RxVersion lastPulled;
    Option<R> previousResult;

    R Zip(const Data& data, const Option<Event>& event) {
      R result = zipper(data, event, Option<R>(previousResult));
      previousResult = Some(result);
      return result;
    }
  };
  const auto state = std::make_shared<State>(std::move(zipper), rxVal.version());
  const auto hasChanged = [=] {
    return RxVal::RecomputeValue::CheckForValueChange(rxVal.version(), state->lastPulled);
  };
  const auto compute = [=] { return state->Zip(rxVal.value(), {}); };
  const auto attach = [=](const Emit<R>& emit) {
    const ITracker& untracked = NoOpDisposableTracker::instance();
    const Subscription changes =
        rxVal.SubscribeWithoutEmit(untracked, [=](const Data& data) { emit(state->Zip(data, {})); });
    return changes.Join(
        observable.Subscribe(untracked, [=](const Event& event) { emit(state->Zip(rxVal.value(), Some(event))); }));
  };

  const IRxVal<R> result = RxVal::Create<R>(compute(), RxVal::RecomputeValue::FromCompute(hasChanged, compute), attach);
  mode.Apply(result);
  return result;
}

/// A copy of `src`, taken now and at each event until `tracker` is disposed.
template <class A>
IRxVal<A> sampleOnEvent(const IRxVal<A>& src, const ITracker& tracker, const IRxObservable2<Unit>& eventSource) {
  const RxRef<A> sample(src.value());
  eventSource.Subscribe(tracker, [sample, src] { sample.Set(src.value()); });
  return sample;
}

/// A writable mirror of `src`. `onRxRefChange` hears its starting value and what others write, but not what `src` does.
template <class A, std::invocable<const A&> F>
IRxRef<A> AsRxRef(const IRxVal<A>& src, const ITracker& tracker, F onRxRefChange) {
  const RxRef<A> mirror(src.value());
  const auto processingSrcChange = std::make_shared<bool>(false);
  src.SubscribeWithoutEmit(tracker, [mirror, processingSrcChange](const A& value) {
    const std::unique_ptr<bool, void (*)(bool*)> lowerFlag(processingSrcChange.get(),
                                                           [](bool* flag) { *flag = false; });
    *processingSrcChange = true;
    mirror.Set(value);
  });
  mirror.Subscribe(tracker, [processingSrcChange, onRxRefChange = std::move(onRxRefChange)](const A& value) mutable {
    if (!*processingSrcChange) onRxRefChange(value);
  });
  return mirror;
}

}  // namespace RxValOps
}  // namespace Quillkit
