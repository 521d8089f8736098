#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/option.h"
#include "core/text.h"
#include "reactive/observable.h"
#include "reactive/value_node.h"

namespace Quillkit {

/// The reading side of a reactive value: a current value that is also the stream of its changes. A shared handle,
/// cheap to copy. A default one is unset and throws when used.
///
///     lamp.isOnRx().Subscribe(tracker(), [this](bool isOn) { _glow->SetActive(isOn); });
///
/// Operators are in rx_val_ops.h, rx_val_zip.h and rx_val_list_ops.h.
template <class T>
class IRxVal : public IRxObservable2<T> {
 public:
  IRxVal() : IRxObservable2<T>(nullptr) {}
  explicit IRxVal(std::shared_ptr<ValueNode<T>> node) : IRxObservable2<T>(std::move(node)) {}

  T value() const { return static_cast<ValueNode<T>&>(*this->node()).value(); }
  RxVersion version() const { return static_cast<VersionedNode&>(*this->node()).version(); }

  /// Like `Subscribe`, but for later changes only.
  template <EventHandler<T> F>
  Subscription SubscribeWithoutEmit(const ITracker& tracker, F onEvent) const {
    return SubscribeToChanges(tracker, std::move(onEvent));
  }

  /// Calls `onEvent` with the next change, and then unsubscribes.
  template <EventHandler<T> F>
  Subscription SubscribeWithoutEmitForOneEvent(const ITracker& tracker, F onEvent) const {
    return SubscribeToChanges(OwnerOfSelfEnding(tracker),
                              [onEvent = std::move(onEvent)](const T& value, const Subscription& self) mutable {
                                CallWithEvent(onEvent, value);
                                self.Unsubscribe();
                              });
  }

  /// The value that is always `mapper` of this one. For a mapped stream of the changes use `ObservableOps::Map`.
  template <class F>
  IRxVal<MappedType<F, T>> Map(F mapper) const;

  /// Recomputes nothing.
  std::string ToString() const {
    const auto node = this->node();
    return static_cast<VersionedNode&>(*node).Describe(ToText(static_cast<ValueNode<T>&>(*node).lastKnownValue()));
  }

 private:
  template <class F>
  Subscription SubscribeToChanges(const ITracker& tracker, F handler) const {
    return static_cast<VersionedNode&>(*this->node())
        .SubscribeWithoutEmit(tracker, HandlerSubscriber<T, F>::Make(std::move(handler)));
  }
};

/// Makers of reactive values that cannot be written.
namespace RxVal {

/// A constant.
template <class T>
IRxVal<T> A(T value) {
  return IRxVal<T>(std::make_shared<ValueNode<T>>(std::move(value)));
}

/// A derived value. While it has subscribers it takes what its source emits; while it has none it asks `recompute`
/// whenever it is read. Either way only what `comparer` calls a change counts.
template <class T>
IRxVal<T> Create(T initialValue, std::type_identity_t<RxRecompute<T>> recompute,
                 std::type_identity_t<SubscribeToSource<T>> subscribeToSource,
                 std::type_identity_t<RxComparer<T>> comparer = DefaultEq<T>{}) {
  return IRxVal<T>(std::make_shared<DerivedNode<T>>(std::move(initialValue), std::move(recompute),
                                                    ToNodeSource(std::move(subscribeToSource)), std::move(comparer)));
}

/// The usual answers to "has this derived value changed while nobody was subscribed?".
namespace RecomputeValue {

/// Stores `current` as the last seen value, and says whether it differed.
template <class T, class Eq = DefaultEq<T>>
bool CheckForValueChange(const T& current, T& lastSeen, const Eq& eq = {}) {
  const bool changed = !eq(lastSeen, current);
  lastSeen = current;
  return changed;
}

template <class F>
RxRecompute<MappedType<F>> Always(F compute) {
  return [compute = std::move(compute)]() mutable { return Some(compute()); };
}

template <class T>
RxRecompute<T> Never() {
  return [] { return Option<T>(); };
}

/// Computes only when `hasChanged` says that a source has changed since it was last asked.
template <class HasChanged, class F>
RxRecompute<MappedType<F>> FromCompute(HasChanged hasChanged, F compute) {
  return [hasChanged = std::move(hasChanged), compute = std::move(compute)]() mutable {
    return hasChanged() ? Some(compute()) : Option<MappedType<F>>();
  };
}

}  // namespace RecomputeValue

/// The body of `IRxVal::Map`. The mapper's type is erased, so that it is compiled once for each pair of value types.
template <class From, class To>
IRxVal<To> Mapped(const IRxVal<From>& source, std::function<To(const From&)> mapper) {
  struct State {
    IRxVal<From> source;
    std::function<To(const From&)> mapper;
    RxVersion lastSeen;
  };
  const auto state = std::make_shared<State>(source, std::move(mapper), source.version());
  const auto hasChanged = [state] {
    return RecomputeValue::CheckForValueChange(state->source.version(), state->lastSeen);
  };
  const auto compute = [state] { return state->mapper(state->source.value()); };

  return Create<To>(compute(), RecomputeValue::FromCompute(hasChanged, compute), [state](const Emit<To>& emit) {
    return state->source.SubscribeWithoutEmit(NoOpDisposableTracker::instance(), [state, emit](const From& value) {
      state->lastSeen = state->source.version();
      emit(state->mapper(value));
    });
  });
}

}  // namespace RxVal

template <class T>
template <class F>
IRxVal<MappedType<F, T>> IRxVal<T>::Map(F mapper) const {
  return RxVal::Mapped<T, MappedType<F, T>>(*this, std::move(mapper));
}

}  // namespace Quillkit
