// Operators that derive a reactive value from one other. The result subscribes to its sources only while it has
// subscribers itself; otherwise it recomputes when it is read and a source has changed.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "core/option.h"
#include "reactive/rx_val.h"
#include "reactive/switching_subscription.h"

namespace Quillkit::RxValOps {
namespace Detail {

/// What a switching value remembers, whether it is attached or not.
template <class A, class B>
class FlatMapState : public std::enable_shared_from_this<FlatMapState<A, B>> {
 public:
  FlatMapState(IRxVal<A> source, std::function<IRxVal<B>(const A&)> mapper)
      : _source(std::move(source)),
        _mapper(std::move(mapper)),
        _inner(_mapper(_source.value())),
        _seenSource(_source.version()),
        _seenInner(_inner.version()) {}

  IRxVal<B> MakeValue() {
    const auto self = this->shared_from_this();
    return RxVal::Create<B>(
        _inner.value(), [self] { return self->Recompute(); },
        [self](const Emit<B>& emit) { return self->Attach(emit); });
  }

 private:
  Option<B> Recompute() {
    using RxVal::RecomputeValue::CheckForValueChange;
    if (CheckForValueChange(_source.version(), _seenSource)) {
      ChooseInner(_source.value());
    } else if (!CheckForValueChange(_inner.version(), _seenInner)) {
      return {};
    }
    return Some(_inner.value());
  }

  void ChooseInner(const A& sourceValue) {
    _inner = _mapper(sourceValue);
    _seenInner = _inner.version();
  }

  Subscription Attach(const Emit<B>& emit) {
    const auto following = std::make_shared<SwitchingSubscription>();
    following->SwitchTo([&] { return FollowInner(emit); });
    const auto onSourceChange = [self = this->shared_from_this(), following, emit](const A& value) {
      self->Switch(value, *following, emit);
    };
    return _source.SubscribeWithoutEmit(NoOpDisposableTracker::instance(), onSourceChange).AndThen([following] {
      following->Unsubscribe();
    });
  }

  void Switch(const A& sourceValue, SwitchingSubscription& following, const Emit<B>& emit) {
    _seenSource = _source.version();
    following.SwitchTo([&] {
      ChooseInner(sourceValue);
      return FollowInner(emit);
    });
    // Only now that the new inner is followed, since a subscriber may answer by changing it.
    emit(_inner.value());
  }

  Subscription FollowInner(const Emit<B>& emit) {
    return _inner.SubscribeWithoutEmit(NoOpDisposableTracker::instance(),
                                       [self = this->shared_from_this(), emit](const B& value) {
                                         self->_seenInner = self->_inner.version();
                                         emit(value);
                                       });
  }

  IRxVal<A> _source;
  std::function<IRxVal<B>(const A&)> _mapper;
  IRxVal<B> _inner;
  RxVersion _seenSource;
  RxVersion _seenInner;
};

template <class B>
IRxVal<Option<B>> AsOptionalValue(const IRxVal<B>& rx) {
  return rx.Map([](const B& value) { return Some(value); });
}

template <class B>
IRxVal<Option<B>> AsOptionalValue(const IRxVal<Option<B>>& rx) {
  return rx;
}

template <class Rx>
auto AsOptionalValue(const Option<Rx>& rxOpt) {
  using Result = decltype(AsOptionalValue(*rxOpt));
  return rxOpt ? AsOptionalValue(*rxOpt) : RxVal::A(typename Result::Value());
}

}  // namespace Detail

template <class A, class F>
auto Map(const IRxVal<A>& src, F mapper) {
  return src.Map(std::move(mapper));
}

/// Maps the content of an optional value.
template <class A, class F>
auto MapT(const IRxVal<Option<A>>& rx, F mapper) {
  return rx.Map([mapper = std::move(mapper)](const Option<A>& value) mutable { return value.Map(mapper); });
}

template <class A>
IRxVal<Option<A>> Flatten(const IRxVal<Option<Option<A>>>& rx) {
  return rx.Map([](const Option<Option<A>>& value) { return value.GetOrDefault(); });
}

/// The function that passes on what satisfies `predicate`, and replaces the rest by `onFiltered`: a value, or a
/// function that gives one.
template <class A, class Predicate, class Fallback>
auto FilterMapper(Predicate predicate, Fallback onFiltered) {
  return [predicate = std::move(predicate), onFiltered = std::move(onFiltered)](const A& value) mutable -> A {
    if (std::invoke(predicate, value)) return value;
    if constexpr (std::is_invocable_r_v<A, Fallback&>) {
      return onFiltered();
    } else {
      return onFiltered;
    }
  };
}

template <class A, class Predicate, class Fallback>
IRxVal<A> Filter(const IRxVal<A>& rx, Predicate predicate, Fallback onFiltered) {
  return rx.Map(FilterMapper<A>(std::move(predicate), std::move(onFiltered)));
}

/// Follows the reactive value that `mapper` picks for the value of `src`.
template <class A, class F, class B = typename MappedType<F, A>::Value>
IRxVal<B> FlatMap(const IRxVal<A>& src, F mapper) {
  return std::make_shared<Detail::FlatMapState<A, B>>(src, std::move(mapper))->MakeValue();
}

/// Follows what `extractor` picks while `source` is full, and is empty otherwise. The extractor gives a reactive value
/// of B or of `Option<B>`, or an option of either; the result is always a reactive value of `Option<B>`.
template <class A, class F>
auto OptFlatMap(const IRxVal<Option<A>>& source, F extractor) {
  return RxValOps::FlatMap(source, [extractor = std::move(extractor)](const Option<A>& value) mutable {
    using Result = decltype(Detail::AsOptionalValue(std::invoke(extractor, *value)));
    return value ? Detail::AsOptionalValue(std::invoke(extractor, *value)) : RxVal::A(typename Result::Value());
  });
}

/// Turns an optional reactive value into a reactive optional value.
template <class Rx, class A = typename Rx::Value>
IRxVal<Option<A>> Extract(const Option<Rx>& rxOpt) {
  return rxOpt ? RxValOps::Map(*rxOpt, [](const A& value) { return Some(value); }) : RxVal::A(Option<A>());
}

}  // namespace Quillkit::RxValOps
