#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/type_traits.h"
#include "core/unit.h"
#include "reactive/stream_node.h"

namespace Quillkit {

/// Takes an event of T, or nothing if it only cares that there was one.
template <class F, class T>
concept EventHandler = std::invocable<F&, const T&> || std::invocable<F&>;

/// Takes an event of T and its own subscription, so that it can end itself.
template <class F, class T>
concept SelfEndingHandler = !EventHandler<F, T> && std::invocable<F&, const T&, const Subscription&>;

/// What `F` gives for `Args`, as a value.
template <class F, class... Args>
using MappedType = ResultOf<F&, const Args&...>;

template <class T, EventHandler<T> F>
decltype(auto) CallWithEvent(F& handler, const T& event) {
  if constexpr (std::invocable<F&, const T&>) {
    return std::invoke(handler, event);
  } else {
    return handler();
  }
}

/// The subscriber that hands events of T to a handler F.
template <class T, class F>
class HandlerSubscriber final : public Subscriber {
 public:
  explicit HandlerSubscriber(F&& handler) : _handler(std::move(handler)) {}

  /// Goes through `unique_ptr<Subscriber>` so that each handler type does not instantiate a control block.
  static std::unique_ptr<Subscriber> Make(F&& handler) {
    return std::unique_ptr<Subscriber>(static_cast<Subscriber*>(new HandlerSubscriber(std::move(handler))));
  }

  void Receive(const void* event) override {
    if constexpr (EventHandler<F, T>) {
      CallWithEvent(_handler, *static_cast<const T*>(event));
    } else {
      _handler(*static_cast<const T*>(event), subscription());
    }
  }

 private:
  F _handler;
};

/// The listening side of a stream of T: a shared handle, cheap to copy. A default one never emits.
///
///     button.onClick().Subscribe(tracker(), [this] { Open(); });
///
/// Operators are in observable_ops.h.
template <class T = Unit>
class IRxObservable2 {
 public:
  using Value = T;

  IRxObservable2() : _node(StreamNode::Empty()) {}
  /// Only events of T may ever be submitted to `node`.
  explicit IRxObservable2(std::shared_ptr<StreamNode> node) : _node(std::move(node)) {}

  /// Calls `onEvent` for each event until the result is ended or `tracker` is disposed. A reactive value also calls it
  /// at once, with its current value. On the no-op tracker the caller must keep the result.
  template <EventHandler<T> F>
  Subscription Subscribe(const ITracker& tracker, F onEvent) const {
    return node()->Subscribe(tracker, HandlerSubscriber<T, F>::Make(std::move(onEvent)));
  }

  /// As above, for a handler that is given its subscription too. The result need not be kept, whatever the tracker.
  template <SelfEndingHandler<T> F>
  Subscription Subscribe(const ITracker& tracker, F onChange) const {
    return node()->Subscribe(OwnerOfSelfEnding(tracker), HandlerSubscriber<T, F>::Make(std::move(onChange)));
  }

  /// Calls `onChange(event, subTracker)`. What it tracks there ends before the next event, or with `tracker`.
  template <std::invocable<const T&, ITracker&> F>
  Subscription SubscribeWithSubTracker(const ITracker& tracker, F onChange) const {
    return Subscribe(tracker, WithSubTracker(tracker, std::move(onChange)));
  }

  /// Ends the subscription in `slot` and puts a new, untracked one in its place.
  template <EventHandler<T> F>
  void SubscribeLast(Subscription& slot, F onChange) const {
    slot.Unsubscribe();
    slot = Subscribe(NoOpDisposableTracker::instance(), std::move(onChange));
  }

  /// Unsubscribes at the first event, and then calls `onEvent` with it.
  template <EventHandler<T> F>
  Subscription subscribeForOneEvent(const ITracker& tracker, F onEvent) const {
    return Subscribe(tracker, [onEvent = std::move(onEvent)](const T& event, const Subscription& self) mutable {
      self.Unsubscribe();
      CallWithEvent(onEvent, event);
    });
  }

  /// The stream of what `mapper` gives for each event.
  template <class F>
  IRxObservable2<MappedType<F, T>> Map(F mapper) const;

  int subscriberCount() const { return node()->subscriberCount(); }
  /// Whether this stream is derived from a source, to which it attaches while it has subscribers.
  bool hasSource() const { return node()->hasSource(); }

  /// Handles are equal when they stand for the same stream.
  bool operator==(const IRxObservable2&) const = default;

  /// By value, so that the stream outlives a call in which a handler destroys this handle.
  std::shared_ptr<StreamNode> node() const {
    if (!_node) ThrowUnsetReactiveHandle();
    return _node;
  }

 private:
  std::shared_ptr<StreamNode> _node;
};

/// Submits events to a derived stream. It does not keep that stream alive, and does nothing once the stream is gone.
template <class T>
class Emit {
 public:
  explicit Emit(std::weak_ptr<StreamNode> stream) : _stream(std::move(stream)) {}

  void operator()(const T& event) const {
    if (const auto target = stream()) target->Submit(event);
  }

  /// Null once the stream is gone.
  std::shared_ptr<StreamNode> stream() const { return _stream.lock(); }

  bool operator==(const Emit& other) const {
    return !_stream.owner_before(other._stream) && !other._stream.owner_before(_stream);
  }

 private:
  std::weak_ptr<StreamNode> _stream;
};

/// Connects a derived stream to its source, for its first subscriber. The result is ended when the last one leaves.
template <class T>
using SubscribeToSource = std::function<Subscription(const Emit<T>&)>;

template <class T>
StreamNode::Source ToNodeSource(SubscribeToSource<T> subscribeToSource) {
  return [subscribe = std::move(subscribeToSource)](std::weak_ptr<StreamNode> stream) {
    return subscribe(Emit<T>(std::move(stream)));
  };
}

/// Runs `step(event, emit)` for each event of `source`. Each attachment has a fresh copy of `step`, so what a mutable
/// lambda counts or remembers starts anew after all subscribers have left.
template <class B, class A, class Step>
SubscribeToSource<B> ForEachEvent(IRxObservable2<A> source, Step step) {
  return [source = std::move(source), step = std::move(step)](const Emit<B>& emit) {
    return source.Subscribe(NoOpDisposableTracker::instance(),
                            [step = step, emit](const A& event) mutable { step(event, emit); });
  };
}

namespace Observable {

template <class T>
IRxObservable2<T> Empty() {
  return {};
}

/// A stream that is attached to its source only while it has subscribers.
template <class T>
IRxObservable2<T> Create(SubscribeToSource<T> subscribeToSource) {
  return IRxObservable2<T>(std::make_shared<StreamNode>(ToNodeSource(std::move(subscribeToSource))));
}

/// The stream of what `step` emits: see `ForEachEvent`.
template <class B, class A, class Step>
IRxObservable2<B> Derive(IRxObservable2<A> source, Step step) {
  return Create<B>(ForEachEvent<B>(std::move(source), std::move(step)));
}

}  // namespace Observable

template <class T>
template <class F>
IRxObservable2<MappedType<F, T>> IRxObservable2<T>::Map(F mapper) const {
  using B = MappedType<F, T>;
  return Observable::Derive<B>(*this, [mapper = std::move(mapper)](const T& event, const Emit<B>& emit) mutable {
    emit(std::invoke(mapper, event));
  });
}

}  // namespace Quillkit
