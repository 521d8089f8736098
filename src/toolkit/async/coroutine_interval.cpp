#include "toolkit/async/coroutine_interval.h"

#include <algorithm>
#include <cstdint>

namespace Quillkit {

CoroutineInterval::CoroutineInterval(Duration duration, TimeScale timeScale, bool alwaysFinish)
    : CoroutineInterval(duration, TimeScaleExts::AsContext(timeScale), alwaysFinish) {}

CoroutineInterval::CoroutineInterval(Duration duration, const ITimeContext& timeContext, bool alwaysFinish)
    : _timeContext(timeContext),
      _startTime(timeContext.passedSinceStartup()),
      _endTime(_startTime + duration),
      _alwaysFinish(alwaysFinish) {}

CoroutineInterval::CoroutineInterval(ITimeContext timeContext, Duration startTime, Duration endTime, bool alwaysFinish)
    : _timeContext(std::move(timeContext)), _startTime(startTime), _endTime(endTime), _alwaysFinish(alwaysFinish) {}

std::size_t CoroutineInterval::Hash() const {
  constexpr std::uint32_t kSeed = 6749;
  constexpr std::uint32_t kMultiplier = 397;
  const auto low = [](std::size_t hash) { return static_cast<std::uint32_t>(hash); };
  std::uint32_t hash = (low(_timeContext.Hash()) ^ kSeed) * kMultiplier;
  hash = (hash ^ low(_startTime.Hash())) * kMultiplier;
  hash = (hash ^ low(_endTime.Hash())) * kMultiplier;
  return hash ^ (_alwaysFinish ? 1u : 0u);
}

std::string CoroutineInterval::ToString() const {
  return FormatText("CoroutineInterval(timeContext: {0}, startTime: {1}, endTime: {2}, alwaysFinish: {3})",
                    _timeContext, _startTime, _endTime, _alwaysFinish);
}

Percentage CoroutineInterval::Iterator::operator*() const {
  const float start = _interval->_startTime.totalSeconds();
  const float end = _interval->_endTime.totalSeconds();
  return Percentage(start == end ? 0 : std::clamp((_curTime.totalSeconds() - start) / (end - start), 0.f, 1.f));
}

CoroutineInterval::Iterator& CoroutineInterval::Iterator::operator++() {
  _curTime = _interval->_timeContext.passedSinceStartup();
  _isOver = _interval->_alwaysFinish ? _reachedEnd : _curTime > _interval->_endTime;
  _reachedEnd = _reachedEnd || _curTime >= _interval->_endTime;
  return *this;
}

}  // namespace Quillkit
