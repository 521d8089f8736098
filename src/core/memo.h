#pragma once

#include <functional>
#include <unordered_map>

#include "core/equality.h"

namespace Brimvale {

/// A function that computes its result once for each key. Nothing is evicted, and a failure stores nothing.
template <class Key, class Value>
class Memo {
 public:
  explicit Memo(std::function<Value(const Key&)> compute) : _compute(std::move(compute)) {}

  /// The reference holds until `Clear`.
  const Value& operator[](const Key& key) {
    if (const auto cached = _cache.find(key); cached != _cache.end()) return cached->second;
    return _cache.insert_or_assign(key, _compute(key)).first->second;
  }

  void Clear() { _cache.clear(); }

 private:
  std::function<Value(const Key&)> _compute;
  std::unordered_map<Key, Value, DefaultHash<Key>, DefaultEq<Key>> _cache;
};

}  // namespace Brimvale
