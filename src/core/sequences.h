// Searching, filtering, summing and printing any range. A search reads no further than it must. A filter is a lazy view
// that reads its source anew at each pass; it keeps a temporary source itself, so nothing dangles.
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

/// The values of the full results of `collector`, found while the view is read. Each pass reads the source again and
/// calls `collector` once for each item that it reaches, and a pass that stops early reads no further.
template <std::ranges::view Source, class Fn>
  requires std::ranges::input_range<const Source>
class CollectedView : public std::ranges::view_interface<CollectedView<Source, Fn>> {
  using Collected = CollectedBy<const Fn&, const Source>;

 public:
  /// Reads one item ahead of the value it shows.
  class Iterator {
   public:
    using value_type = typename Collected::value_type;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const CollectedView& view, std::ranges::iterator_t<const Source> at) : _view(&view), _at(std::move(at)) {
      Find();
    }

    const value_type& operator*() const { return *_current; }
    Iterator& operator++() {
      ++_at;
      Find();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !_current; }

   private:
    void Find() {
      for (; _at != std::ranges::end(_view->_source); ++_at) {
        if ((_current = std::invoke(_view->_collector, *_at))) return;
      }
      _current = None;
    }

    const CollectedView* _view = nullptr;
    std::ranges::iterator_t<const Source> _at;
    Collected _current;
  };

  CollectedView(Source source, Fn collector) : _source(std::move(source)), _collector(std::move(collector)) {}

  Iterator begin() const { return Iterator(*this, std::ranges::begin(_source)); }
  std::default_sentinel_t end() const { return {}; }

  /// All of them, read once.
  std::vector<typename Iterator::value_type> ToVector() const {
    std::vector<typename Iterator::value_type> values;
    for (const auto& value : *this) values.push_back(value);
    return values;
  }

 private:
  Source _source;
  Fn _collector;
};

template <std::ranges::viewable_range Range, class Fn>
auto Collect(Range&& items, Fn collector) {
  return CollectedView<std::views::all_t<Range>, Fn>(std::views::all(std::forward<Range>(items)), std::move(collector));
}

/// The values of the full options.
template <std::ranges::viewable_range Range>
  requires(!InstanceOf<std::remove_cvref_t<Range>, Option> && InstanceOf<ItemOf<Range>, Option>)
auto Flatten(Range&& options) {
  return Collect(std::forward<Range>(options), [](const ItemOf<Range>& option) { return option; });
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

/// The items whose `selector(item)` is not in `excluded`, which is asked at each item: a pass sees it as it is then.
template <std::ranges::viewable_range Range, std::ranges::viewable_range Excluded, class Selector = std::identity>
auto Except(Range&& items, Excluded&& excluded, Selector selector = {}) {
  return Collect(std::forward<Range>(items),
                 [excluded = std::views::all(std::forward<Excluded>(excluded)), selector](const ItemOf<Range>& item) {
                   return Opt(!ContainsItem(excluded.base(), std::invoke(selector, item)), [&] { return item; });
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
