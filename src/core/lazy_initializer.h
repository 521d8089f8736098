#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/namespaces.h"

namespace Brimvale {

/// A value that is computed at its first read. The function runs at most once: if it throws, or reads the value itself,
/// what is read is T's default.
template <class T>
class LazyInitializer {
 public:
  explicit LazyInitializer(std::function<T()> initialize) : _initialize(std::move(initialize)) {}

  T& value() {
    if (!std::exchange(_isInitialized, true)) _value = _initialize();
    return _value;
  }

  /// True from the moment the first read begins.
  bool isInitialized() const { return _isInitialized; }

  /// One over the same function, not yet read.
  LazyInitializer DeepCopy() const { return LazyInitializer(_initialize); }
  /// A cache makes no difference between two records.
  std::vector<std::string> GetDiff(const LazyInitializer&) const { return {}; }

 private:
  std::function<T()> _initialize;
  bool _isInitialized = false;
  T _value{};
};

}  // namespace Brimvale
