// Zips are called with their sources first, `Zip(a, b, zipper)`, but a parameter pack has to come last.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "reactive/subscription.h"

namespace Quillkit {

/// Calls `body` with the last `TailSize` arguments moved to the front.
template <std::size_t TailSize, class Body, class... Args>
auto CallWithTailFirst(Body body, Args&&... args) {
  static_assert(sizeof...(Args) >= TailSize + 2, "A zip takes at least two sources.");
  auto all = std::forward_as_tuple(std::forward<Args>(args)...);
  return [&]<std::size_t... Head, std::size_t... Tail>(std::index_sequence<Head...>, std::index_sequence<Tail...>) {
    // Each element is taken once: the moves leave the others alone.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    return body(std::get<sizeof...(Head) + Tail>(std::move(all))..., std::get<Head>(all)...);
  }(std::make_index_sequence<sizeof...(Args) - TailSize>{}, std::make_index_sequence<TailSize>{});
}

/// Joins `subscribe(place, source)` of all sources, called from first to last. `place` is a compile-time index.
template <class Subscribe, class... Sources>
Subscription SubscribeInOrder(Subscribe subscribe, const Sources&... sources) {
  return [&]<std::size_t... Place>(std::index_sequence<Place...>) {
    return JoinSubscriptions({subscribe(std::integral_constant<std::size_t, Place>{}, sources)...});
  }(std::index_sequence_for<Sources...>{});
}

}  // namespace Quillkit
