#include "engine/physics/outline.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_conversions.h"

namespace Engine {
namespace {

const b2Transform kIdentity(b2Vec2(0, 0), b2Rot(0));
/// Room for rounding where a box is asked first whether a point may come near the shape at all.
constexpr float kBoxSlack = 1e-3f;
/// The share of a reach within which two ways of measuring a distance may disagree.
constexpr float kReachDoubt = 0.01f;

float SideOf(Vector2 direction, Vector2 point) { return direction.x * point.y - direction.y * point.x; }

Vector2 ClosestOnEdge(Vector2 from, Vector2 to, Vector2 point) {
  if (from == to) return from;
  const Vector2 way = to - from;
  return from + way * Clamp01(glm::dot(point - from, way) / SqrMagnitude(way));
}

/// Decided by the side that each end is on, so a ray through a corner cannot slip between the corner's two edges.
std::optional<Vector2> LineCrossing(Vector2 from, Vector2 to, Vector2 origin, Vector2 direction) {
  const float fromSide = SideOf(direction, from - origin);
  const float toSide = SideOf(direction, to - origin);
  if (fromSide * toSide > 0 || fromSide == toSide) return std::nullopt;
  return from + (to - from) * (fromSide / (fromSide - toSide));
}

std::optional<Vector2> RaycastCircle(Vector2 center, float radius, Vector2 origin, Vector2 direction, float distance) {
  b2CircleShape circle;
  circle.m_p = ToBox2d(center);
  circle.m_radius = radius;
  b2RayCastOutput hit;
  if (!circle.RayCast(&hit, {ToBox2d(origin), ToBox2d(origin + direction), distance}, kIdentity, 0)) return {};
  return origin + direction * hit.fraction;
}

bool BoxesWithin(float reach, Vector2 minA, Vector2 maxA, Vector2 minB, Vector2 maxB) {
  return minA.x <= maxB.x + reach && minB.x <= maxA.x + reach && minA.y <= maxB.y + reach && minB.y <= maxA.y + reach;
}

/// Whether the edge crosses the level line at `y`, counting an end on the line as above it.
bool Crosses(Vector2 from, Vector2 to, float y) { return (from.y > y) != (to.y > y); }

/// Where an edge that crosses the level line at `y` does so.
float CrossingAt(Vector2 from, Vector2 to, float y) {
  return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
}

/// Whether the edge comes within `reach` of the point, with its box asked first.
bool IsEdgeNear(Vector2 from, Vector2 to, Vector2 point, float reach) {
  if (!BoxesWithin(reach + kBoxSlack, point, point, glm::min(from, to), glm::max(from, to))) return false;
  return glm::distance(point, ClosestOnEdge(from, to, point)) <= reach;
}

/// Whether each edge has the ends of the other plainly on either side of it. Such edges meet, and so are within any
/// reach; where rounding could put an end on the line, the distance decides.
bool EdgesCross(std::array<Vector2, 2> a, std::array<Vector2, 2> b) {
  const Vector2 alongA = a[1] - a[0];
  const Vector2 alongB = b[1] - b[0];
  const float b0 = SideOf(alongA, b[0] - a[0]);
  const float b1 = SideOf(alongA, b[1] - a[0]);
  const float a0 = SideOf(alongB, a[0] - b[0]);
  const float a1 = SideOf(alongB, a[1] - b[0]);
  return ((b0 < 0 && b1 > 0) || (b0 > 0 && b1 < 0)) && ((a0 < 0 && a1 > 0) || (a0 > 0 && a1 < 0));
}

bool EdgesWithin(float reach, std::array<Vector2, 2> a, std::array<Vector2, 2> b) {
  if (!BoxesWithin(reach, glm::min(a[0], a[1]), glm::max(a[0], a[1]), glm::min(b[0], b[1]), glm::max(b[0], b[1]))) {
    return false;
  }
  if (EdgesCross(a, b)) return true;
  // Measured from a[0], to keep the precision far from the origin.
  const Vector2 toA = a[1] - a[0];
  const Vector2 fromB = b[0] - a[0];
  const Vector2 toB = b[1] - a[0];
  // Edges that do not cross come nearest at an end of one of them. Only where that is close to the reach does the
  // exact routine decide, so that rounding answers nothing that it would not.
  const Vector2 origin(0);
  const float nearest = std::min(
      {SqrMagnitude(ClosestOnEdge(fromB, toB, origin)), SqrMagnitude(toA - ClosestOnEdge(fromB, toB, toA)),
       SqrMagnitude(fromB - ClosestOnEdge(origin, toA, fromB)), SqrMagnitude(toB - ClosestOnEdge(origin, toA, toB))});
  const float squaredReach = reach * reach;
  if (nearest > squaredReach * (1 + kReachDoubt)) return false;
  if (nearest < squaredReach * (1 - kReachDoubt)) return true;
  const std::array ends{b2Vec2(0, 0), ToBox2d(toA), ToBox2d(fromB), ToBox2d(toB)};
  b2DistanceInput input{.transformA = kIdentity, .transformB = kIdentity, .useRadii = false};
  input.proxyA.Set(&ends[0], 2, 0);
  input.proxyB.Set(&ends[2], 2, 0);
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance <= reach;
}

}  // namespace

void Outline::SetCircle(Vector2 center, float radius) {
  _edges.assign(1, {center, center});
  _radius = radius;
  Measure();
}

void Outline::SetPolygon(std::span<const Vector2> points, const Affine& toWorld) {
  _edges.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    _edges[i][1] = _edges[(i + 1) % points.size()][0] = toWorld.Point(points[i]);
  }
  _radius = 0;
  Measure();
}

void Outline::Measure() {
  if (empty()) return;
  _min = _max = _edges.front()[0];
  float sum = _radius;
  for (const auto& [corner, next] : _edges) {
    _min = glm::min(_min, corner);
    _max = glm::max(_max, corner);
    sum += corner.x + corner.y;
  }
  if (!std::isfinite(sum)) _edges.clear();
}

bool Outline::Contains(Vector2 point) const {
  if (empty()) return false;
  // Beyond the box of its corners by more than its reach, a point is neither inside nor near an edge.
  const float reach = _radius + kSkin;
  if (!BoxesWithin(reach + kBoxSlack, point, point, _min, _max)) return false;
  return Encloses(point) || IsNearEdges(point, reach);
}

Vector2 Outline::ClosestPoint(Vector2 point) const {
  if (empty() || Contains(point)) return point;
  const Vector2 onEdge = ClosestOnEdges(point);
  return onEdge + glm::normalize(point - onEdge) * _radius;
}

std::optional<Vector2> Outline::Entry(Vector2 origin, Vector2 direction, float distance) const {
  if (_edges.size() == 1) return RaycastCircle(_edges.front()[0], _radius, origin, direction, distance);

  std::optional<Vector2> first;
  for (const auto& [from, to] : _edges) {
    const auto crossing = LineCrossing(from, to, origin, direction);
    if (!crossing) continue;
    const float along = glm::dot(*crossing - origin, direction);
    if (along < 0 || along > distance) continue;
    distance = along;
    first = crossing;
  }
  return first;
}

bool Outline::Overlaps(const Outline& other) const {
  if (empty() || other.empty() || !BoxesWithin(kSkin, min(), max(), other.min(), other.max())) return false;
  return Encloses(other._edges.front()[0]) || other.Encloses(_edges.front()[0]) || EdgesTouch(other);
}

bool Outline::Encloses(Vector2 point) const {
  bool inside = false;
  for (const auto& [from, to] : _edges) {
    if (Crosses(from, to, point.y) && point.x < CrossingAt(from, to, point.y)) inside = !inside;
  }
  return inside;
}

bool Outline::IsNearEdges(Vector2 point, float reach) const {
  return std::ranges::any_of(_edges,
                             [point, reach](const Edge& edge) { return IsEdgeNear(edge[0], edge[1], point, reach); });
}

void Outline::Lines::Clear() {
  _lines.clear();
  _crossings.clear();
  _near.clear();
}

std::uint32_t Outline::Lines::Add(const Outline& outline, float y) {
  Line& line = _lines.emplace_back(Line{.y = y,
                                        .reach = outline._radius + kSkin,
                                        .min = outline._min,
                                        .max = outline._max,
                                        .isEmpty = outline.empty(),
                                        .firstCrossing = static_cast<std::uint32_t>(_crossings.size()),
                                        .crossings = 0,
                                        .leftmost = kInfinity,
                                        .rightmost = -kInfinity,
                                        .firstNear = static_cast<std::uint32_t>(_near.size()),
                                        .near = 0,
                                        .nearLeft = kInfinity,
                                        .nearRight = -kInfinity});
  const float reach = line.reach + kBoxSlack;
  for (const auto& [from, to] : outline._edges) {
    if (Crosses(from, to, y)) {
      const float crossing = CrossingAt(from, to, y);
      _crossings.push_back(crossing);
      line.leftmost = std::min(line.leftmost, crossing);
      line.rightmost = std::max(line.rightmost, crossing);
    }
    if (y <= std::max(from.y, to.y) + reach && std::min(from.y, to.y) <= y + reach) {
      _near.push_back({from, to});
      line.nearLeft = std::min({line.nearLeft, from.x, to.x});
      line.nearRight = std::max({line.nearRight, from.x, to.x});
    }
  }
  line.crossings = static_cast<std::uint32_t>(_crossings.size()) - line.firstCrossing;
  line.near = static_cast<std::uint32_t>(_near.size()) - line.firstNear;
  return static_cast<std::uint32_t>(_lines.size() - 1);
}

bool Outline::Lines::Contains(std::uint32_t index, float x) const {
  const Line& line = _lines[index];
  const Vector2 point(x, line.y);
  if (line.isEmpty || !BoxesWithin(line.reach + kBoxSlack, point, point, line.min, line.max)) return false;
  // Inside where an odd number of the crossings lie to the right of the point. Left of them all, that is all of them;
  // right of them all, none; between the only two, one.
  bool inside = false;
  if (x < line.leftmost) {
    inside = line.crossings % 2 == 1;
  } else if (!(x < line.rightmost)) {
    inside = false;
  } else if (line.crossings == 2) {
    inside = true;
  } else {
    for (const float crossing : std::span(_crossings).subspan(line.firstCrossing, line.crossings)) {
      if (x < crossing) inside = !inside;
    }
  }
  if (inside) return true;
  // Beside the boxes of all the edges near the line, the point is near none of them, as each one's box would say.
  const float reach = line.reach + kBoxSlack;
  if (line.nearLeft > x + reach || x > line.nearRight + reach) return false;
  return std::ranges::any_of(std::span(_near).subspan(line.firstNear, line.near),
                             [&](const Edge& edge) { return IsEdgeNear(edge[0], edge[1], point, line.reach); });
}

Vector2 Outline::ClosestOnEdges(Vector2 point) const {
  Vector2 closest = point;
  float least = kInfinity;
  for (const auto& [from, to] : _edges) {
    const Vector2 candidate = ClosestOnEdge(from, to, point);
    const float distance = glm::distance(point, candidate);
    if (distance >= least) continue;
    least = distance;
    closest = candidate;
  }
  return closest;
}

bool Outline::EdgesTouch(const Outline& other) const {
  const float reach = _radius + other._radius + kSkin;
  return std::ranges::any_of(_edges, [&](const Edge& mine) {
    // An edge that does not come near the box of all the other's corners comes near none of its edges.
    const Vector2 low = glm::min(mine[0], mine[1]);
    const Vector2 high = glm::max(mine[0], mine[1]);
    if (!BoxesWithin(reach, low, high, other._min, other._max)) return false;
    return std::ranges::any_of(other._edges, [&](const Edge& theirs) { return EdgesWithin(reach, mine, theirs); });
  });
}

}  // namespace Engine
