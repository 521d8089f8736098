#pragma once

#include <cstddef>
#include <numeric>
#include <span>
#include <vector>

#include "core/option.h"

namespace Vozira {

/// The latest few values of a series. It allocates only when it is made.
template <class T>
class CappedQueue {
 public:
  explicit CappedQueue(std::size_t capacity) : _capacity(capacity) { _values.reserve(capacity + 1); }

  /// When it is full, the oldest value goes.
  void Add(T value) {
    _values.push_back(std::move(value));
    if (_values.size() > _capacity) _values.erase(_values.begin());
  }

  void Clear() { _values.clear(); }
  Option<T> PeekLast() const { return _values.empty() ? Option<T>() : Some(_values.back()); }
  /// The oldest first. Good until the next change.
  std::span<const T> GetValues() const { return _values; }

  /// Zero while it is empty.
  T Mean() const {
    if (_values.empty()) return T{};
    return std::accumulate(_values.begin(), _values.end(), T{}) / static_cast<float>(_values.size());
  }

 private:
  std::size_t _capacity;
  std::vector<T> _values;
};

}  // namespace Vozira
