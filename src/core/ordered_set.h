#pragma once

#include "core/ordered_table.h"

namespace Brimvale {

/// A hash set that iterates in insertion order.
template <class T>
class OrderedSet : public OrderedTable<T, T> {
 public:
  using OrderedTable<T, T>::OrderedTable;

  /// True if the item was not there before.
  bool Add(T item) { return this->insert(std::move(item)).second; }
  /// True if the item was there.
  bool Remove(const T& item) { return this->erase(item) != 0; }
};

}  // namespace Brimvale
