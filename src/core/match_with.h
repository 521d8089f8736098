// Pairs the items of two sequences by key. Every item has one outcome, reported in three runs: items of the first
// sequence that repeat a key, then every item of the second, then what is left of the first. A key matches once.
// Leave out a callback, or pass nullptr, to skip its outcome. The callbacks must not change the sequences.
#pragma once

#include <ranges>
#include <vector>

#include "core/ordered_map.h"

namespace Brimvale {

namespace MatchDetail {

template <class Fn, class... Args>
auto CallIfGiven(Fn& callback, Args&&... arguments) {
  if constexpr (std::is_null_pointer_v<Fn>) {
    return None;
  } else {
    return callback(std::forward<Args>(arguments)...);
  }
}

}  // namespace MatchDetail

/// Calls `onMatched(indexA, a, indexB, b)`, `onANotMatched(index, a)` and `onBNotMatched(index, b)`.
template <std::ranges::forward_range First, class KeyOfA, class OnMatched = std::nullptr_t, class OnA = std::nullptr_t,
          class OnB = std::nullptr_t>
void MatchWithIndex(First&& firstList, std::ranges::range auto&& secondList, KeyOfA extractKeyA, auto extractKeyB,
                    OnMatched onMatched = {}, OnA onANotMatched = {}, OnB onBNotMatched = {}) {
  using MatchDetail::CallIfGiven;
  using Key = ResultOf<KeyOfA, std::ranges::range_reference_t<First>>;
  OrderedMap<Key, std::pair<int, std::ranges::iterator_t<First>>> pending;

  int indexA = 0;
  for (auto a = std::ranges::begin(firstList); a != std::ranges::end(firstList); ++a, ++indexA) {
    const bool isNewKey = pending.try_emplace(std::invoke(extractKeyA, *a), indexA, a).second;
    if (!isNewKey) CallIfGiven(onANotMatched, indexA, *a);
  }

  for (int indexB = 0; auto&& b : secondList) {
    if (const auto match = pending.find(std::invoke(extractKeyB, b)); match != pending.end()) {
      const auto [index, a] = match->second;
      pending.erase(match);
      CallIfGiven(onMatched, index, *a, indexB, b);
    } else {
      CallIfGiven(onBNotMatched, indexB, b);
    }
    ++indexB;
  }

  for (const auto& [index, a] : std::views::values(pending)) CallIfGiven(onANotMatched, index, *a);
}

/// Calls `onMatched(a, b)`, `onANotMatched(a)` and `onBNotMatched(b)`.
template <class OnMatched = std::nullptr_t, class OnA = std::nullptr_t, class OnB = std::nullptr_t>
void MatchWith(auto&& firstList, auto&& secondList, auto extractKeyA, auto extractKeyB, OnMatched onMatched = {},
               OnA onANotMatched = {}, OnB onBNotMatched = {}) {
  using MatchDetail::CallIfGiven;
  MatchWithIndex(
      firstList, secondList, extractKeyA, extractKeyB,
      [&](int, auto&& a, int, auto&& b) { CallIfGiven(onMatched, a, b); },
      [&](int, auto&& a) { CallIfGiven(onANotMatched, a); }, [&](int, auto&& b) { CallIfGiven(onBNotMatched, b); });
}

/// As `MatchWith`, with callbacks that return an `Option<T>`. Gives their values in the order of the calls.
template <class T, class OnMatched = std::nullptr_t, class OnA = std::nullptr_t, class OnB = std::nullptr_t>
std::vector<T> MatchWithAndCollect(auto&& firstList, auto&& secondList, auto extractKeyA, auto extractKeyB,
                                   OnMatched onMatched = {}, OnA onANotMatched = {}, OnB onBNotMatched = {}) {
  std::vector<T> collected;
  const auto collecting = [&collected](auto& callback) {
    return [&](auto&&... items) {
      if (Option<T> value = MatchDetail::CallIfGiven(callback, items...)) collected.push_back(*std::move(value));
    };
  };
  MatchWith(firstList, secondList, extractKeyA, extractKeyB, collecting(onMatched), collecting(onANotMatched),
            collecting(onBNotMatched));
  return collected;
}

}  // namespace Brimvale
