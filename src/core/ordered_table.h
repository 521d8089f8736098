#pragma once

#include <list>
#include <unordered_map>

#include "core/equality.h"

namespace Brimvale {

/// What OrderedMap and OrderedSet share: entries in insertion order, found by key in constant time. An entry stays
/// where it is in memory until it is erased. The methods are spelled like those of the standard containers.
template <class Key, class Entry>
class OrderedTable {
  using Entries = std::list<Entry>;
  static constexpr bool kIsSet = std::is_same_v<Key, Entry>;

 public:
  using key_type = Key;
  using value_type = Entry;
  using size_type = std::size_t;
  using const_iterator = typename Entries::const_iterator;
  using iterator = std::conditional_t<kIsSet, const_iterator, typename Entries::iterator>;

  OrderedTable() = default;
  OrderedTable(std::initializer_list<Entry> entries) : OrderedTable(entries.begin(), entries.end()) {}
  template <std::input_iterator Iterator>
  OrderedTable(Iterator first, Iterator last) {
    for (; first != last; ++first) insert(*first);
  }

  OrderedTable(const OrderedTable& other) : OrderedTable(other.begin(), other.end()) {}
  OrderedTable(OrderedTable&&) noexcept = default;
  OrderedTable& operator=(const OrderedTable& other) { return *this = OrderedTable(other); }
  OrderedTable& operator=(OrderedTable&&) noexcept = default;

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  size_type size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

  bool contains(const Key& key) const { return _index.contains(key); }

  iterator find(const Key& key) {
    const auto found = _index.find(key);
    return found == _index.end() ? end() : found->second;
  }
  const_iterator find(const Key& key) const { return const_cast<OrderedTable*>(this)->find(key); }

  /// Appends the entry unless its key is there. Gives the key's entry, and whether it is new.
  std::pair<iterator, bool> insert(Entry entry) {
    if (const iterator found = find(KeyOf(entry)); found != end()) return {found, false};
    const auto added = _entries.insert(_entries.end(), std::move(entry));
    _index.emplace(KeyOf(*added), added);
    return {added, true};
  }

  iterator erase(const_iterator position) {
    const iterator next = std::next(find(KeyOf(*position)));
    _index.erase(KeyOf(*position));
    // The entry's destructor may use the table, so it runs once the table is whole again.
    Entries removed;
    removed.splice(removed.end(), _entries, position);
    return next;
  }

  size_type erase(const Key& key) {
    const const_iterator found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }

  void clear() {
    _index.clear();
    Entries().swap(_entries);
  }

  /// Equal when they have the same entries, in whatever order.
  bool operator==(const OrderedTable& other) const
    requires Equatable<Entry>
  {
    return size() == other.size() && std::all_of(begin(), end(), [&](const Entry& entry) {
             const const_iterator found = other.find(KeyOf(entry));
             return found != other.end() && AreEqual(entry, *found);
           });
  }

 private:
  static const Key& KeyOf(const Entry& entry) {
    if constexpr (kIsSet) {
      return entry;
    } else {
      return entry.first;
    }
  }

  Entries _entries;
  std::unordered_map<Key, typename Entries::iterator, DefaultHash<Key>, DefaultEq<Key>> _index;
};

}  // namespace Brimvale
