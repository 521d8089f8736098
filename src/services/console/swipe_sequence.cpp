/*
 * Turns touches into grid regions and compares the latest ones with the wanted sequence and time
 * limit. The queue is a sliding window, so a wrong region needs no reset: it drops off as new ones
 * come in.
 */
#include "services/console/swipe_sequence.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Brimvale {

bool SwipeSequence::Update(glm::vec2 touch, glm::ivec2 screenSize, float time) {
  // On a 1000 by 2000 screen a 2 by 2 grid has cells of 500 by 1000, so a touch at (600, 1200) is
  // in cell (1, 1), region 1 + 2 * 1 = 3. The minimum of 1 prevents a division by zero.
  const glm::vec2 cellSize = glm::max(screenSize / _grid, 1);
  const glm::ivec2 cell = glm::floor(touch / cellSize);
  const int region = cell.x + _grid.x * cell.y;
  if (_lastRegionId && *_lastRegionId == region) return false;
  _lastRegionId = Some(region);

  _sequenceQueue.push_back({time, region});
  if (_sequenceQueue.size() > _sequence.size()) _sequenceQueue.pop_front();
  if (!IsSequenceCorrect()) return false;
  _sequenceQueue.clear();
  return true;
}

bool SwipeSequence::IsSequenceCorrect() const {
  return !_sequence.empty() && std::ranges::equal(_sequenceQueue, _sequence, {}, &RegionEntry::regionId) &&
         _sequenceQueue.back().time <= _sequenceQueue.front().time + _maxSequenceSeconds;
}

}  // namespace Brimvale
