// Reading, drawing from and removing from lists. A bad index throws a BadIndexError and changes nothing.
#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

#include "core/random.h"
#include "core/sequences.h"

namespace Brimvale {

/// The item at `index`; None for any index outside the list.
template <std::ranges::random_access_range List>
Option<ItemOf<List>> Get(const List& list, std::integral auto index) {
  if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, std::size(list))) return None;
  return Some(ItemOf<List>(list[index]));
}

/// For a counter that starts at 0 and grows: past the end it begins again.
decltype(auto) GetWrapped(std::ranges::random_access_range auto&& list, int index) {
  return At(list, std::empty(list) ? index : index % std::ssize(list));
}

/// Throws for an empty list.
decltype(auto) RandomItem(std::ranges::random_access_range auto&& list) {
  return At(list, Random::Range(0, static_cast<int>(std::size(list))));
}

/// Gives the default for an empty list.
template <std::ranges::random_access_range List>
ItemOf<List> GetRandom(const List& list) {
  return std::empty(list) ? ItemOf<List>() : RandomItem(list);
}

template <std::ranges::random_access_range List>
List& Shuffle(List& list) {
  const auto first = std::ranges::begin(list);
  for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
    std::ranges::iter_swap(first + Random::Range(0, count), first + (count - 1));
  }
  return list;
}

/// Removes in constant time, by moving the last item into the gap. Returns the removed item.
template <class T>
T RemoveAtReplacingWithLast(std::vector<T>& list, std::integral auto index) {
  std::ranges::swap(At(list, index), At(list, std::ssize(list) - 1));
  T removed = std::move(list.back());
  list.pop_back();
  return removed;
}

template <class T>
T RemoveLast(std::vector<T>& list) {
  return RemoveAtReplacingWithLast(list, std::ssize(list) - 1);
}

/// Removes the first equal item. True if there was one.
template <class T>
bool TryRemove(std::vector<T>& list, const std::type_identity_t<T>& item) {
  const auto found = std::ranges::find_if(list, [&](const T& other) { return AreEqual(other, item); });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

template <std::ranges::range List>
Option<List> ToNonEmpty(List list) {
  return std::empty(list) ? Option<List>() : Some(std::move(list));
}

/// The items from `start` on: all of them for a start below 0, none for one past the end.
template <std::ranges::random_access_range List>
std::vector<ItemOf<List>> Splice(const List& list, int start) {
  return {std::begin(list) + Clamp<std::ptrdiff_t>(start, 0, std::ssize(list)), std::end(list)};
}

}  // namespace Brimvale
