#pragma once

#include <iterator>
#include <string>

#include "core/percentage.h"
#include "toolkit/async/time_context.h"

namespace Quillkit {

/// A span of time for a routine to animate through, one value for each frame:
///
///     for (const Percentage progress : CoroutineInterval(Duration(0.3f))) {
///       SetAlpha(progress.value());
///       co_yield kNextFrame;
///     }
class CoroutineInterval {
 public:
  /// Reads the clock at each advance.
  class Iterator {
   public:
    explicit Iterator(const CoroutineInterval& interval) : _interval(&interval) { ++*this; }

    /// From 0 to 1. An interval of no length gives 0.
    Percentage operator*() const;
    Iterator& operator++();
    bool operator==(std::default_sentinel_t) const { return _isOver; }

   private:
    const CoroutineInterval* _interval;
    Duration _curTime;
    bool _reachedEnd = false;
    bool _isOver = false;
  };

  /// Begins now. With `alwaysFinish` the last value is 1, however the frames fall.
  explicit CoroutineInterval(Duration duration, TimeScale timeScale = TimeScale::Engine, bool alwaysFinish = true);
  CoroutineInterval(Duration duration, const ITimeContext& timeContext, bool alwaysFinish = true);
  CoroutineInterval(ITimeContext timeContext, Duration startTime, Duration endTime, bool alwaysFinish);

  Iterator begin() const { return Iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

  bool operator==(const CoroutineInterval&) const = default;
  /// The parts' hashes, mixed in 32 bits that wrap around.
  std::size_t Hash() const;
  std::string ToString() const;

 private:
  ITimeContext _timeContext;
  Duration _startTime;
  Duration _endTime;
  bool _alwaysFinish;
};

}  // namespace Quillkit
