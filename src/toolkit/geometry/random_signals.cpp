/*
 * Makes two signals that AddTime moves on and GetPosition only reads. RandomHermite reads the
 * curve between the middle two of four knots, and RandomSinus draws a new width whenever a cycle
 * ends.
 */
#include "toolkit/geometry/random_signals.h"

#include <algorithm>

#include "core/random.h"
#include "toolkit/geometry/geometry.h"

namespace Quillkit {
namespace {

constexpr float kTension = 0.05f;
constexpr float kBias = 0.5f;

}  // namespace

RandomHermite::RandomHermite(float min, float max) : m_Min(min), m_Max(max) {
  m_Position[0] = {0, Random::Value()};
  for (std::size_t i = 1; i < m_Position.size(); ++i) m_Position[i] = KnotAfter(m_Position[i - 1]);
  m_Time = Random::Range(m_Position[1].x, m_Position[2].x);
}

Vector2 RandomHermite::KnotAfter(Vector2 knot) const { return {knot.x + Random::Range(m_Min, m_Max), Random::Value()}; }

void RandomHermite::AddTime(float add) {
  m_Time += add;
  if (m_Time <= m_Position[2].x) return;
  const float passed = m_Position[1].x - m_Position[0].x;
  // Shifting by `passed` keeps the first knot at time 0, so times don't grow without end. Knots at
  // 0, 2, 5 and 6 with the time at 5.5 become 0, 3, 4 and a new one, with the time at 3.5.
  for (std::size_t i = 0; i < 3; ++i) m_Position[i] = m_Position[i + 1] - Vector2(passed, 0);
  m_Position[3] = KnotAfter(m_Position[2]);
  m_Time -= passed;
}

float RandomHermite::GetPosition() const {
  const float mu = (m_Time - m_Position[1].x) / (m_Position[2].x - m_Position[1].x);
  return Hermite::Over(m_Position, 0, mu, kTension, kBias).y;
}

RandomSinus::RandomSinus(float min, float max, float variation)
    : m_Min(min), m_Max(max), m_Variation(variation), m_Time(Random::Range(0.f, m_SinWidth)) {}

void RandomSinus::AddTime(float add) {
  m_Time += add;
  if (m_Time <= m_SinWidth) return;
  // The overrun is a share of the cycle, so the phase carries over: 6.6 in a width of 6 becomes
  // 0.4 in a width of 4.
  const float overrun = m_Time / m_SinWidth - 1;
  m_SinWidth = 2 * kPi * Random::Range(m_Variation, 1.f);
  m_Time = overrun * m_SinWidth;
}

float RandomSinus::GetPosition() const { return Lerp(m_Min, m_Max, (std::sin(2 * kPi * m_Time / m_SinWidth) + 1) / 2); }

}  // namespace Quillkit
