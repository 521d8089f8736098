// Searching, filtering, summing and printing any range. A search reads no further than it must. What gives a sequence
// gives a vector, so nothing dangles when the source was a temporary.
#pragma once

#include <algorithm>
#include <ranges>
#include <string>
#include <vector>

#include "core/option_exts.h"

namespace Brimvale {

template <class Range>
using ItemOf = std::ranges::range_value_t<Range>;

/// The option that `Fn` makes of an item of `Range`.
template <class Fn, class Range>
using CollectedBy = ResultOf<Fn, std::ranges::range_reference_t<Range>>;

/// The first full result of `collector`.
template <std::ranges::range Range, class Fn>
CollectedBy<Fn, Range> CollectFirst(Range&& items, Fn&& collector) {
  for (auto&& item : items) {
    if (auto collected = std::invoke(collector, item)) return collected;
  }
  return None;
}

/// The values of all full results of `collector`.
template <std::ranges::range Range, class Fn>
auto Collect(Range&& items, Fn&& collector) {
  std::vector<typename CollectedBy<Fn, Range>::value_type> values;
  for (auto&& item : items) {
    if (auto collected = std::invoke(collector, item)) values.push_back(*std::move(collected));
  }
  return values;
}

/// The values of the full options.
template <std::ranges::range Range>
  requires(!InstanceOf<Range, Option> && InstanceOf<ItemOf<Range>, Option>)
auto Flatten(Range&& options) {
  return Collect(options, std::identity());
}

template <std::ranges::range Range>
Option<ItemOf<Range>> FirstOpt(Range&& items, auto&& predicate) {
  for (auto&& item : items) {
    if (std::invoke(predicate, item)) return Some<ItemOf<Range>>(ItemOf<Range>(item));
  }
  return None;
}

template <std::ranges::range Range>
Option<ItemOf<Range>> HeadOption(Range&& items) {
  return FirstOpt(items, [](const auto&) { return true; });
}

/// The item, if there is exactly one.
template <std::ranges::range Range>
Option<ItemOf<Range>> OnlyOneOption(Range&& items) {
  Option<ItemOf<Range>> only;
  for (auto&& item : items) {
    if (only) return None;
    only = Some(ItemOf<Range>(item));
  }
  return only;
}

/// Always writes `found`: with the default when nothing matches.
template <std::ranges::range Range>
bool TryFindObject(Range&& items, auto&& condition, ItemOf<Range>& found) {
  return FirstOpt(items, condition).ValueOut(found);
}

/// Finds the first of the pointers that meets `condition` and points at a `T`.
template <class T>
bool TryFindObjectWithCast(std::ranges::range auto&& pointers, auto&& condition, T*& found) {
  const auto match = [&](const auto& pointer) {
    return OptionOf(condition(pointer) && pointer ? dynamic_cast<T*>(&*pointer) : nullptr);
  };
  return CollectFirst(pointers, match).ValueOut(found);
}

/// Asks the collection itself where it can answer, as a set can.
template <std::ranges::range Range, class T>
bool ContainsItem(const Range& items, const T& wanted) {
  if constexpr (requires { items.contains(wanted); }) {
    return items.contains(wanted);
  } else {
    return std::ranges::any_of(items, [&](const auto& item) { return AreEqual<ItemOf<Range>>(item, wanted); });
  }
}

/// The items that satisfy `predicate`, and those that do not, each in their order.
template <std::ranges::range Range>
auto Partition(Range&& items, auto&& predicate) {
  std::pair<std::vector<ItemOf<Range>>, std::vector<ItemOf<Range>>> parts;
  for (auto&& item : items) (std::invoke(predicate, item) ? parts.first : parts.second).push_back(item);
  return parts;
}

/// The items whose `selector(item)` is not in `excluded`.
template <std::ranges::range Range, class Selector = std::identity>
std::vector<ItemOf<Range>> Except(Range&& items, const auto& excluded, Selector selector = {}) {
  return Collect(items, [&](const ItemOf<Range>& item) {
    return Opt(!ContainsItem(excluded, std::invoke(selector, item)), [&] { return item; });
  });
}

/// Folds from the left. A list is read by index, so what `fold` appends is folded too.
template <std::ranges::range Range, class T>
T Aggregate(Range&& items, T seed, auto&& fold) {
  if constexpr (std::ranges::random_access_range<Range>) {
    for (std::ptrdiff_t index = 0; index < std::ranges::ssize(items); ++index) {
      seed = fold(std::move(seed), std::ranges::begin(items)[index]);
    }
  } else {
    for (auto&& item : items) seed = fold(std::move(seed), item);
  }
  return seed;
}

template <class T>
T Sum(std::ranges::range auto&& items, T zero, auto&& valueOf, auto&& add) {
  return Aggregate(items, std::move(zero), [&](T sum, auto&& item) { return add(sum, std::invoke(valueOf, item)); });
}

/// Adds in single precision from left to right, so the same list always gives exactly the same sum.
float Sum(std::ranges::range auto&& items, auto&& valueOf) { return Sum(items, 0.f, valueOf, std::plus<float>()); }

/// The items' text forms with `separator` between them. A pair prints as "key->value".
template <std::ranges::range Range>
std::string MkStr(Range&& items, std::string_view separator, std::string_view start = {}, std::string_view end = {}) {
  if constexpr (InstanceOf<ItemOf<Range>, std::pair>) {
    std::vector<std::string> texts;
    for (const auto& [key, value] : items) texts.push_back(FormatText("{}->{}", key, value));
    return MkStr(texts, separator, start, end);
  } else {
    return std::string(start).append(JoinText(items, separator)).append(end);
  }
}

}  // namespace Brimvale
