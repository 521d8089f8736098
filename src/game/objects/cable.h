#pragma once

#include <span>
#include <vector>

#include "core/math.h"

namespace Engine {
class Fields;
}

namespace Vozira {

/// How a cable hangs.
struct CableSettings {
  int segments = 12;
  float segmentLength = 0.1f;
  bool constrainStickLength = false;  ///< Sticks also push their points apart, where otherwise they only pull.
  float gravity = 5;                  ///< World units per second squared.
  float dampen = 0.03f;               ///< The share of its speed that a point loses in each step.

  void Describe(Fields& fields);
};

/// A row of points joined by sticks, hanging between its two ends. A point's speed is the way that it went last.
class Cable {
 public:
  /// Straight and at rest.
  Cable(const CableSettings& settings, Vector2 start, Vector2 end);

  std::span<const Vector2> points() const { return _points; }
  void MoveEnds(Vector2 start, Vector2 end);
  /// Also true for as long as an end is away from where it began.
  bool isMoving() const;
  void Simulate(float seconds);

 private:
  void Relax(std::size_t stick);

  CableSettings _settings;
  std::vector<Vector2> _points;
  std::vector<Vector2> _previous;
  std::vector<std::size_t> _order;  ///< Shuffled once, so that the pull does not favour one end.
};

}  // namespace Vozira
