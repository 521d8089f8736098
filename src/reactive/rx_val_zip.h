// Following several reactive values at once. Sources are read and subscribed from first to last. Changes are not
// batched: two sources fed by one cell show an in-between combination.
#pragma once

#include <array>
#include <memory>
#include <tuple>
#include <utility>

#include "reactive/rx_val.h"
#include "reactive/seen_versions.h"
#include "reactive/sources_first.h"

namespace Quillkit::RxValOps {
namespace Detail {

/// What a zipped value remembers, whether it is attached or not.
template <class R, class... A>
class ZipState {
 public:
  using Zipper = std::function<R(const A&...)>;

  ZipState(Zipper zipper, const IRxVal<A>&... sources)
      : _zipper(std::move(zipper)),
        _sources(sources...),
        _nodes{static_cast<VersionedNode*>(sources.node().get())...},
        _seen(_nodes) {}

  static IRxVal<R> MakeValue(Zipper zipper, const IRxVal<A>&... sources) {
    const auto state = std::make_shared<ZipState>(std::move(zipper), sources...);
    const auto hasChanged = [state] { return state->_seen.CheckForAnyVersionChange(state->_nodes); };
    const auto compute = [state] { return state->Compute(); };
    return RxVal::Create<R>(compute(), RxVal::RecomputeValue::FromCompute(hasChanged, compute),
                            [state](const Emit<R>& emit) { return Attach(state, emit); });
  }

 private:
  static Subscription Attach(const std::shared_ptr<ZipState>& state, const Emit<R>& emit) {
    const auto subscribe = [&]<class Place, class T>(Place, const IRxVal<T>& source) {
      return source.SubscribeWithoutEmit(NoOpDisposableTracker::instance(), [state, emit](const T& pushed) {
        emit(state->template ComputeFromPush<Place::value>(pushed, std::index_sequence_for<A...>{}));
      });
    };
    return std::apply([&](const auto&... sources) { return SubscribeInOrder(subscribe, sources...); }, state->_sources);
  }

  // The braces around the values make the reads run in order.

  R Compute() {
    const auto read = [](const IRxVal<A>&... sources) { return std::tuple<A...>{sources.value()...}; };
    return std::apply(_zipper, std::apply(read, _sources));
  }

  template <std::size_t Pusher, class T, std::size_t... Place>
  R ComputeFromPush(const T& pushed, std::index_sequence<Place...>) {
    _seen.Note(Pusher, _nodes[Pusher]->version());
    return std::apply(_zipper, std::tuple<A...>{ValueAt<Place, Pusher>(pushed)...});
  }

  template <std::size_t Place, std::size_t Pusher, class T>
  auto ValueAt(const T& pushed) const {
    if constexpr (Place == Pusher) {
      return pushed;
    } else {
      return std::get<Place>(_sources).value();
    }
  }

  Zipper _zipper;
  std::tuple<IRxVal<A>...> _sources;
  std::array<VersionedNode*, sizeof...(A)> _nodes;  ///< Owned through `_sources`.
  SeenVersions _seen;
};

template <class... A>
Subscription SubscribeToAll(const ITracker& tracker, std::type_identity_t<std::function<void(const A&...)>> onEvent,
                            const IRxVal<A>&... sources) {
  struct State {
    std::function<void(const A&...)> onEvent;
    std::tuple<A...> kept;

    /// Passes a copy, since a nested change overwrites the kept values.
    void Notify() { std::apply(onEvent, std::tuple<A...>(kept)); }
  };
  const auto state = std::make_shared<State>(std::move(onEvent), std::tuple<A...>{sources.value()...});
  const auto subscribe = [&]<class Place, class T>(Place, const IRxVal<T>& source) {
    return source.SubscribeWithoutEmit(tracker, [state](const T& value) {
      std::get<Place::value>(state->kept) = value;
      state->Notify();
    });
  };
  const Subscription all = SubscribeInOrder(subscribe, sources...);
  state->Notify();
  return all;
}

}  // namespace Detail

/// `Zip(a, b, ..., zipper)` is the value that is always `zipper(a.value(), b.value(), ...)`.
template <class... Args>
auto Zip(Args&&... args) {
  const auto body = []<class F, class... A>(F zipper, const IRxVal<A>&... sources) {
    return Detail::ZipState<MappedType<F, A...>, A...>::MakeValue(std::move(zipper), sources...);
  };
  return CallWithTailFirst<1>(body, std::forward<Args>(args)...);
}

/// `ZipSubscribe(a, b, ..., tracker, onEvent)` calls `onEvent` with all the values, at once and at every change.
template <class... Args>
Subscription ZipSubscribe(Args&&... args) {
  const auto body = []<class... A>(const ITracker& tracker, auto onEvent, const IRxVal<A>&... sources) {
    return Detail::SubscribeToAll<A...>(tracker, std::move(onEvent), sources...);
  };
  return CallWithTailFirst<2>(body, std::forward<Args>(args)...);
}

}  // namespace Quillkit::RxValOps
