/*
 * Simulates a hanging cable from positions alone: a point's speed is the difference between its
 * present and previous place. Simulate first lets the inner points fall and drift, then Relax
 * pulls each stick back toward its length, several times over because mending one stick strains
 * its neighbours. The two ends move only through MoveEnds.
 */
#include "game/objects/cable.h"

#include <numeric>

#include "core/lists.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

constexpr float kRestingStep = 0.001f;
constexpr int kSolveIterations = 5;

template <class T>
auto Between(T min, T max) {
  return [min, max](T value) { return value >= min && value <= max; };
}

}  // namespace

void CableSettings::Describe(Fields& fields) {
  fields.Add("_segments", segments).Must(Between(3, 50), "be from 3 to 50");
  fields.Add("_segmentLength", segmentLength).Must(Between(0.01f, 1.f), "be from 0.01 to 1");
  fields.Add("_constrainStickLength", constrainStickLength);
  fields.Add("_gravity", gravity);
  fields.Add("_dampen", dampen).Must(Between(0.f, 0.25f), "be from 0 to 0.25");
}

Cable::Cable(const CableSettings& settings, Vector2 start, Vector2 end)
    : _settings(settings), _order(settings.segments) {
  // There is one more point than sticks: 12 segments give 13 points, the last being exactly the
  // end.
  for (int i = 0; i < settings.segments; ++i) {
    _points.push_back(Lerp(start, end, static_cast<float>(i) / static_cast<float>(settings.segments)));
  }
  _points.push_back(end);
  _previous = _points;
  std::iota(_order.begin(), _order.end(), 0);
  Shuffle(_order);
}

void Cable::MoveEnds(Vector2 start, Vector2 end) {
  _points.front() = start;
  _points.back() = end;
}

bool Cable::isMoving() const {
  return !std::ranges::equal(_points, _previous, [](Vector2 now, Vector2 before) {
    return SqrMagnitude(now - before) <= kRestingStep * kRestingStep;
  });
}

void Cable::Simulate(float seconds) {
  // With gravity 5 and a step of 0.02 seconds this is 0.002 units down.
  const Vector2 fall(0, -_settings.gravity * seconds * seconds);
  for (std::size_t i = 1; i + 1 < _points.size(); ++i) {
    const Vector2 velocity = _points[i] - _previous[i];
    _previous[i] = _points[i];
    _points[i] += fall + velocity * (1 - _settings.dampen);
  }
  for (int iteration = 0; iteration < kSolveIterations; ++iteration) {
    for (const std::size_t stick : _order) Relax(stick);
  }
}

void Cable::Relax(std::size_t stick) {
  Vector2& a = _points[stick];
  Vector2& b = _points[stick + 1];
  const float length = _settings.segmentLength;
  if (!_settings.constrainStickLength && SqrMagnitude(a - b) <= length * length) return;

  const Vector2 center = (a + b) / 2.f;
  const Vector2 half = Normalized(a - b) * length / 2.f;
  // The cable's ends stay fixed, so an outer stick mends only half its error in a pass: with
  // length 0.1, a gap of 0.3 becomes 0.2.
  if (stick != 0) a = center + half;
  if (stick + 1 != _order.size()) b = center - half;
}

}  // namespace Vozira
