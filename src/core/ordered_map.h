#pragma once

#include "core/option.h"
#include "core/ordered_table.h"

namespace Brimvale {

/// A hash map that iterates in insertion order. Replacing a key's value keeps its place.
template <class Key, class Value>
class OrderedMap : public OrderedTable<Key, std::pair<const Key, Value>> {
  using Table = OrderedTable<Key, std::pair<const Key, Value>>;

 public:
  using mapped_type = Value;
  using Table::Table;

  template <class... Args>
  std::pair<typename Table::iterator, bool> try_emplace(const Key& key, Args&&... arguments) {
    if (const auto found = this->find(key); found != this->end()) return {found, false};
    return this->insert({key, Value(std::forward<Args>(arguments)...)});
  }

  std::pair<typename Table::iterator, bool> insert_or_assign(const Key& key, Value value) {
    const auto found = this->find(key);
    if (found == this->end()) return this->insert({key, std::move(value)});
    found->second = std::move(value);
    return {found, false};
  }

  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  /// Throws a MissingKeyError if the key is not there.
  Value& at(const Key& key) {
    if (Value* value = Find(key)) return *value;
    throw MissingKeyError(ToText(key));
  }
  const Value& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }

  /// The key's value where it lies, or null.
  Value* Find(const Key& key) {
    const auto found = this->find(key);
    return found == this->end() ? nullptr : &found->second;
  }
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  /// A copy of the key's value.
  Option<Value> Get(const Key& key) const {
    const Value* value = Find(key);
    return value ? Some(*value) : Option<Value>();
  }
};

}  // namespace Brimvale
