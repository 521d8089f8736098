#pragma once

#include <deque>
#include <glm/vec2.hpp>
#include <vector>

#include "core/option.h"

namespace Brimvale {

/// Recognises a finger that visits regions of a grid in a given order, quickly. Region 0 is at the bottom left.
class SwipeSequence {
 public:
  SwipeSequence(int columns, int rows, std::vector<int> sequence, float maxSequenceSeconds)
      : _grid(columns, rows), _sequence(std::move(sequence)), _maxSequenceSeconds(maxSequenceSeconds) {}

  /// Takes one frame's touch, in pixels. True when it completes the gesture.
  bool Update(glm::vec2 touch, glm::ivec2 screenSize, float time);

 private:
  /// When the finger came into a region.
  struct RegionEntry {
    float time = 0;
    int regionId = 0;
  };

  bool IsSequenceCorrect() const;

  glm::ivec2 _grid;
  std::vector<int> _sequence;
  float _maxSequenceSeconds;
  std::deque<RegionEntry> _sequenceQueue;
  Option<int> _lastRegionId;
};

}  // namespace Brimvale
