#pragma once

#include <cstddef>
#include <ranges>
#include <vector>

#include "core/option.h"

namespace Brimvale {

/// A list whose items keep their slots. A new item takes the slot freed last, or else a new one at the end; the items
/// are listed in slot order.
template <class T>
class SlotList {
 public:
  /// Returns the item's slot.
  std::size_t Add(T item) {
    if (_free.empty()) {
      _slots.push_back(Some(std::move(item)));
      return _slots.size() - 1;
    }
    const std::size_t slot = _free.back();
    _free.pop_back();
    _slots[slot] = Some(std::move(item));
    return slot;
  }

  /// Frees the slot and hands over what it held, if anything.
  Option<T> RemoveAt(std::size_t slot) {
    if (!Find(slot)) return None;
    _free.push_back(slot);
    return _slots[slot].Take();
  }

  void Clear() {
    _free.clear();
    std::vector<Option<T>>().swap(_slots);
  }

  /// The item in the slot; null if it is free or does not exist.
  T* Find(std::size_t slot) { return slot < _slots.size() ? _slots[slot].begin() : nullptr; }
  const T* Find(std::size_t slot) const { return slot < _slots.size() ? _slots[slot].begin() : nullptr; }

  /// The first slot whose item satisfies `predicate`.
  Option<std::size_t> FindSlot(auto&& predicate) const {
    for (std::size_t slot = 0; slot < _slots.size(); ++slot) {
      if (_slots[slot] && predicate(*_slots[slot])) return slot;
    }
    return None;
  }

  /// A view for a range-for. Where the body may change the list, count up to `slotCount()` and use `Find`.
  auto items() const { return std::views::join(_slots); }

  std::size_t slotCount() const { return _slots.size(); }
  std::size_t size() const { return _slots.size() - _free.size(); }
  bool empty() const { return size() == 0; }

 private:
  std::vector<Option<T>> _slots;
  std::vector<std::size_t> _free;
};

}  // namespace Brimvale
