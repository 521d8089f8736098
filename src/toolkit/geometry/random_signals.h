// Values that wander smoothly as time is added.
#pragma once

#include <array>

#include "core/math.h"

namespace Quillkit {

/// A curve through random heights from 0 to 1 that lie between `min` and `max` apart in time. It may overshoot a
/// little.
class RandomHermite {
 public:
  RandomHermite(float min, float max);

  void AddTime(float add);
  float GetPosition() const;

 private:
  Vector2 KnotAfter(Vector2 knot) const;

  float m_Min;
  float m_Max;
  float m_Time;
  std::array<Vector2, 4> m_Position;  ///< Time and height.
};

/// A sine between `min` and `max`, each of whose cycles lasts from `variation` to 1 times the usual.
class RandomSinus {
 public:
  RandomSinus(float min, float max, float variation);

  void AddTime(float add);
  float GetPosition() const;

 private:
  float m_Min;
  float m_Max;
  float m_Variation;
  float m_SinWidth = 2 * kPi;
  float m_Time;
};

}  // namespace Quillkit
