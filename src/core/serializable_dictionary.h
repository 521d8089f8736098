#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/ordered_map.h"
#include "core/shared_list.h"

namespace Brimvale {

/// A table as it was at one moment. Later changes to the table leave it alone.
template <class Key, class Value>
class DictionaryView : public SharedCollection<OrderedMap<Key, Value>> {
 public:
  using SharedCollection<OrderedMap<Key, Value>>::SharedCollection;

  bool contains(const Key& key) const { return this->items().contains(key); }
  const Value* Find(const Key& key) const { return this->items().Find(key); }
  Option<Value> Get(const Key& key) const { return this->items().Get(key); }
  const Value& at(const Key& key) const { return this->items().at(key); }
};

/// A table that a designer fills, kept in the designer's order. The list of pairs is the truth; a lookup is built from
/// it when needed, and refuses a key that stands in it twice.
template <class Key, class Value>
class SerializableDictionary {
 public:
  using Pair = std::pair<Key, Value>;

  SerializableDictionary() = default;
  SerializableDictionary(std::initializer_list<Pair> pairs) : _pairs(pairs) {}
  explicit SerializableDictionary(std::vector<Pair> pairs) : _pairs(std::move(pairs)) {}

  /// The same view until the table changes. It copies the values; `pairs()` and `at` serve those that cannot be copied.
  DictionaryView<Key, Value> dictionary() const {
    if (!_lookup) _lookup = Some(DictionaryView<Key, Value>(BuildLookup()));
    return *_lookup;
  }

  bool contains(const Key& key) const { return dictionary().contains(key); }
  Option<Value> Get(const Key& key) const { return dictionary().Get(key); }
  /// Where the body of the loop may change the table, loop over `dictionary()` instead.
  auto begin() const { return dictionary().begin(); }
  auto end() const { return dictionary().end(); }

  const std::vector<Pair>& pairs() const { return _pairs; }
  std::size_t size() const { return _pairs.size(); }
  bool empty() const { return _pairs.empty(); }

  /// The value of the first pair with this key, or a MissingKeyError.
  const Value& at(const Key& key) const {
    const std::size_t index = IndexOf(key);
    if (index == size()) throw MissingKeyError(ToText(key));
    return _pairs[index].second;
  }

  /// Replaces the key's value in its place, or else appends the pair.
  void Add(Key key, Value value) {
    if (const std::size_t index = IndexOf(key); index != size()) {
      _pairs[index].second = std::move(value);
    } else {
      _pairs.emplace_back(std::move(key), std::move(value));
    }
    _lookup = None;
  }

  /// Removes the first pair with this key. True if there was one.
  bool Remove(const Key& key) {
    const std::size_t index = IndexOf(key);
    if (index == size()) return false;
    _pairs.erase(_pairs.begin() + index);
    _lookup = None;
    return true;
  }

  void Clear() { *this = {}; }

 private:
  std::size_t IndexOf(const Key& key) const {
    return std::ranges::find_if(_pairs, [&](const Pair& pair) { return AreEqual(pair.first, key); }) - _pairs.begin();
  }

  OrderedMap<Key, Value> BuildLookup() const {
    OrderedMap<Key, Value> lookup;
    for (const auto& [key, value] : _pairs) {
      if (!lookup.try_emplace(key, value).second) throw ArgumentError(FormatText("The key `{}` is given twice.", key));
    }
    return lookup;
  }

  std::vector<Pair> _pairs;
  mutable Option<DictionaryView<Key, Value>> _lookup;
};

/// A table whose values may be of any kind in a family.
template <class Key, class Family>
using SerializableDictionaryValueReference = SerializableDictionary<Key, std::shared_ptr<Family>>;

}  // namespace Brimvale
