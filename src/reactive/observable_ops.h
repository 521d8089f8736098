// Operators that derive streams from streams. None subscribes before its result has a subscriber, and each starts from
// fresh state after all subscribers have left. Given a reactive value, they see its current value first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "core/option.h"
#include "reactive/observable.h"
#include "reactive/source_list.h"
#include "reactive/switching_subscription.h"

namespace Quillkit::ObservableOps {

template <class A>
IRxObservable2<A> AsObservable(const IRxObservable2<A>& observable) {
  return observable;
}

template <class A, class F>
auto Map(const IRxObservable2<A>& o, F mapper) {
  return o.Map(std::move(mapper));
}

template <class A, class F>
IRxObservable2<A> Filter(const IRxObservable2<A>& o, F predicate) {
  return Observable::Derive<A>(o, [predicate = std::move(predicate)](const A& event, const Emit<A>& emit) mutable {
    if (std::invoke(predicate, event)) emit(event);
  });
}

/// The values of the full options that `collector` gives.
template <class A, class F>
auto Collect(const IRxObservable2<A>& o, F collector) {
  using B = typename MappedType<F, A>::value_type;
  return Observable::Derive<B>(o, [collector = std::move(collector)](const A& event, const Emit<B>& emit) mutable {
    if (const auto collected = std::invoke(collector, event)) emit(*collected);
  });
}

template <class A>
IRxObservable2<Unit> DiscardValue(const IRxObservable2<A>& o) {
  return o.Map([](const A&) { return Unit{}; });
}

IRxObservable2<Unit> FilterBool(const IRxObservable2<bool>& o, bool emitWhenTrue);
inline IRxObservable2<Unit> FilterTrue(const IRxObservable2<bool>& o) { return FilterBool(o, true); }
inline IRxObservable2<Unit> FilterFalse(const IRxObservable2<bool>& o) { return FilterBool(o, false); }

/// Swallows the first `count` events.
template <class A>
IRxObservable2<A> Skip(const IRxObservable2<A>& o, std::uint32_t count) {
  return Observable::Derive<A>(o, [count](const A& event, const Emit<A>& emit) mutable {
    if (count > 0) {
      --count;
    } else {
      emit(event);
    }
  });
}

template <class A>
IRxObservable2<std::pair<A, std::uint64_t>> ZipWithIndex(const IRxObservable2<A>& o) {
  return o.Map([index = std::uint64_t{0}](const A& event) mutable { return std::pair(event, index++); });
}

/// Every element of the sequence that `mapper` gives for each event.
template <class A, class F>
  requires std::ranges::range<MappedType<F, A>>
auto FlatMap(const IRxObservable2<A>& o, F mapper) {
  using B = std::ranges::range_value_t<MappedType<F, A>>;
  return Observable::Derive<B>(o, [mapper = std::move(mapper)](const A& event, const Emit<B>& emit) mutable {
    auto elements = std::invoke(mapper, event);  // A copy, which subscribers cannot change under the walk.
    for (const auto& element : elements) emit(element);
  });
}

/// The events of the stream that `mapper` gave for the latest event.
template <class A, class F, class B = typename MappedType<F, A>::Value>
IRxObservable2<B> FlatMap(const IRxObservable2<A>& o, F mapper) {
  return Observable::Create<B>([o, mapper = std::move(mapper)](const Emit<B>& emit) {
    const auto inner = std::make_shared<SwitchingSubscription>();
    const auto switchInner = [mapper = mapper, emit, inner](const A& event) mutable {
      inner->SwitchTo([&] { return std::invoke(mapper, event).Subscribe(NoOpDisposableTracker::instance(), emit); });
    };
    return o.Subscribe(NoOpDisposableTracker::instance(), switchInner).AndThen([inner] { inner->Unsubscribe(); });
  });
}

/// The events of both streams. Those of `other` are converted to A.
template <class A, std::convertible_to<A> B>
IRxObservable2<A> Join(const IRxObservable2<A>& o, const IRxObservable2<B>& other) {
  return Observable::Create<A>([o, other](const Emit<A>& emit) {
    const Subscription first = o.Subscribe(NoOpDisposableTracker::instance(), emit);
    return first.Join(other.Subscribe(NoOpDisposableTracker::instance(), emit));
  });
}

/// The events of all `observables`, as that list stands when the result gets its first subscriber.
template <class List, class A = SourceValue<List>>
IRxObservable2<A> JoinAll(List observables) {
  return Observable::Create<A>([held = HoldSources(std::move(observables))](const Emit<A>& emit) {
    std::vector<Subscription> subscriptions;
    for (const auto snapshot = *held; const auto& source : snapshot) {
      subscriptions.push_back(source.Subscribe(NoOpDisposableTracker::instance(), emit));
    }
    return JoinSubscriptions(std::move(subscriptions));
  });
}

template <class A, class List>
IRxObservable2<A> JoinAll(const IRxObservable2<A>& o, List others) {
  return Join(o, ObservableOps::JoinAll(std::move(others)));
}

template <class A, class X>
IRxObservable2<Unit> JoinDiscard(const IRxObservable2<A>& o, const IRxObservable2<X>& other) {
  return Join(ObservableOps::DiscardValue(o), ObservableOps::DiscardValue(other));
}

/// `zipper(previous, event)` for the first event and for each that differs from the event just before it.
template <class A, class F, class Eq = DefaultEq<A>>
  requires std::invocable<F&, const Option<A>&, const A&>
auto ChangesOpt(const IRxObservable2<A>& o, F zipper, Eq comparer = {}) {
  using B = MappedType<F, Option<A>, A>;
  return Observable::Derive<B>(o, [zipper, comparer, last = Option<A>()](const A& event, const Emit<B>& emit) mutable {
    if (!last || !comparer(*last, event)) emit(zipper(std::as_const(last), event));
    last = Some(event);
  });
}

/// The first event and each change, paired with the event before it if there was one.
template <class A, class Eq = DefaultEq<A>>
  requires(!std::invocable<Eq&, const Option<A>&, const A&>)
IRxObservable2<std::pair<Option<A>, A>> ChangesOpt(const IRxObservable2<A>& o, Eq comparer = {}) {
  return ChangesOpt(o, [](const Option<A>& previous, const A& event) { return std::pair(previous, event); }, comparer);
}

/// Each change as (previous, new). The first event is no change.
template <class A, class Eq = DefaultEq<A>>
IRxObservable2<std::pair<A, A>> Changes(const IRxObservable2<A>& o, Eq comparer = {}) {
  const auto pairUp = [](const Option<A>& previous, const A& event) {
    return previous.Map([&](const A& value) { return std::pair(value, event); });
  };
  return ObservableOps::Collect(ChangesOpt(o, pairUp, comparer), std::identity{});
}

/// The first event and each change.
template <class A, class Eq = DefaultEq<A>>
IRxObservable2<A> ChangedValues(const IRxObservable2<A>& o, Eq comparer = {}) {
  return ChangesOpt(o, [](const Option<A>&, const A& event) { return event; }, comparer);
}

/// At each tick, the latest event since the tick before, if there was one.
template <class A, class Tick>
IRxObservable2<A> OncePerTick(const IRxObservable2<A>& observable, const IRxObservable2<Tick>& tickSource) {
  return Observable::Create<A>([observable, tickSource](const Emit<A>& emit) {
    const auto latest = std::make_shared<Option<A>>();
    const Subscription storing =
        observable.Subscribe(NoOpDisposableTracker::instance(), [latest](const A& event) { *latest = Some(event); });
    return storing.Join(tickSource.Subscribe(NoOpDisposableTracker::instance(), [latest, emit] {
      if (const Option<A> event = std::exchange(*latest, Option<A>())) emit(*event);
    }));
  });
}

}  // namespace Quillkit::ObservableOps
