// Following several streams by the newest event of each. Nothing happens until every stream has emitted.
// For reactive values see rx_val_zip.h.
#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "core/option.h"
#include "reactive/observable.h"
#include "reactive/sources_first.h"

namespace Quillkit::ObservableSubscribeOps {
namespace Detail {

template <class F, class... A>
Subscription SubscribeToNewest(const ITracker& tracker, F onEvent, const IRxObservable2<A>&... sources) {
  struct State {
    F onEvent;
    std::tuple<Option<A>...> newest;

    void Notify() {
      // The options are passed by value, since a nested event overwrites the kept ones.
      const auto callIfComplete = [this](const Option<A>... values) {
        if ((values.isSome() && ...)) onEvent(*values...);
      };
      std::apply(callIfComplete, newest);
    }
  };
  const auto state = std::make_shared<State>(std::move(onEvent));
  const auto subscribe = [&]<class Place, class T>(Place, const IRxObservable2<T>& source) {
    return source.Subscribe(tracker, [state](const T& event) {
      std::get<Place::value>(state->newest) = Some(event);
      state->Notify();
    });
  };
  return SubscribeInOrder(subscribe, sources...);
}

template <class F, class... A>
auto ZipNewest(F zipper, const IRxObservable2<A>&... sources) {
  using R = MappedType<F, A...>;
  return Observable::Create<R>([zipper = std::move(zipper), sources...](const Emit<R>& emit) {
    const auto emitZipped = [zipper = zipper, emit](const A&... values) mutable { emit(zipper(values...)); };
    return SubscribeToNewest(NoOpDisposableTracker::instance(), emitZipped, sources...);
  });
}

}  // namespace Detail

/// `ZipSubscribe(a, b, ..., tracker, onEvent)` calls `onEvent(newest of a, newest of b, ...)` at every event.
template <class... Args>
Subscription ZipSubscribe(Args&&... args) {
  const auto body = [](const ITracker& tracker, auto onEvent, const auto&... sources) {
    return Detail::SubscribeToNewest(tracker, std::move(onEvent), sources...);
  };
  return CallWithTailFirst<2>(body, std::forward<Args>(args)...);
}

/// As `ZipSubscribe`, and the callback's last argument is a tracker that is emptied before each call.
template <class... Args>
Subscription ZipSubscribeWithSubTracker(Args&&... args) {
  const auto body = [](const ITracker& tracker, auto onChange, const auto&... sources) {
    return Detail::SubscribeToNewest(tracker, WithSubTracker(tracker, std::move(onChange)), sources...);
  };
  return CallWithTailFirst<2>(body, std::forward<Args>(args)...);
}

/// `ZipObservable(a, b, ..., zipper)` is the stream of `zipper(newest of a, newest of b, ...)`.
template <class... Args>
auto ZipObservable(Args&&... args) {
  const auto body = [](auto zipper, const auto&... sources) {
    return Detail::ZipNewest(std::move(zipper), sources...);
  };
  return CallWithTailFirst<1>(body, std::forward<Args>(args)...);
}

}  // namespace Quillkit::ObservableSubscribeOps
