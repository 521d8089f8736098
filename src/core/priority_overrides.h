#pragma once

#include <functional>
#include <map>

#include "core/option.h"

namespace Brimvale {

/// Competing values for one setting, of which the one with the highest priority is in force.
template <class Priority, class T>
class PriorityOverrides {
 public:
  /// `apply` is told when another priority wins or the winner's value changes, and None when no override is left.
  explicit PriorityOverrides(std::function<void(Option<T>)> apply) : _apply(std::move(apply)) {}

  void Add(Priority priority, T value) {
    const auto [entry, isNew] = _overrides.try_emplace(priority, value);
    if (isNew) return ReapplyHighestPriority();
    const T old = std::exchange(entry->second, value);
    if (_currentPriority == priority && !AreEqual(old, value)) _apply(Some(std::move(value)));
  }

  /// None withdraws the priority's override.
  void AddOrRemove(Priority priority, Option<T> value) {
    if (value) {
      Add(priority, *std::move(value));
    } else if (_overrides.erase(priority) != 0) {
      ReapplyHighestPriority();
    }
  }

 private:
  void ReapplyHighestPriority() {
    const Option<Priority> winner = _overrides.empty() ? Option<Priority>() : _overrides.rbegin()->first;
    if (winner == _currentPriority) return;
    // Recorded first, so that a change made from inside `_apply` is judged against what is being applied.
    const Option<Priority> previous = std::exchange(_currentPriority, winner);
    try {
      _apply(winner.Map([this](Priority priority) { return _overrides.at(priority); }));
    } catch (...) {
      _currentPriority = previous;
      throw;
    }
  }

  std::function<void(Option<T>)> _apply;
  Option<Priority> _currentPriority;
  std::map<Priority, T> _overrides;
};

}  // namespace Brimvale
