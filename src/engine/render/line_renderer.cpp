#include "engine/render/line_renderer.h"

#include <array>

#include "engine/content/fields.h"
#include "engine/render/draw_list.h"

namespace Engine {
namespace {

/// A sharp bend is at most this many times as wide as the line.
constexpr float kMiterLimit = 2;
/// Across the ribbon: a clear rim, the two edges of the solid core, a clear rim.
constexpr std::uint32_t kVerticesAcross = 4;

Vector2 LeftOf(Vector2 from, Vector2 to) { return Normalized(Vector2(from.y - to.y, to.x - from.x)); }

/// From a point to the ribbon's left edge, for a half width of 1.
Vector2 MiterAt(std::span<const Vector2> points, std::size_t index) {
  const Vector2 before = index > 0 ? LeftOf(points[index - 1], points[index]) : LeftOf(points[0], points[1]);
  const Vector2 after = index + 1 < points.size() ? LeftOf(points[index], points[index + 1]) : before;
  const Vector2 between = Normalized(before + after);
  return between == Vector2(0) ? before : between / std::max(glm::dot(between, after), 1 / kMiterLimit);
}

}  // namespace

void LineRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("positions", _positions);
  fields.Add("useWorldSpace", _useWorldSpace);
  fields.Add("width", _width);
  fields.Add("color", _color);
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  _positions.assign(positions.begin(), positions.end());
  InvalidateBounds();
}

void LineRenderer::SetUseWorldSpace(bool useWorldSpace) {
  _useWorldSpace = useWorldSpace;
  InvalidateBounds();
}

void LineRenderer::SetWidth(float width) {
  _width = width;
  InvalidateBounds();
}

Vector3 LineRenderer::InWorld(const Vector3& position) const {
  return _useWorldSpace ? position : transform().TransformPoint(position);
}

Rect LineRenderer::WorldRect() const {
  if (_positions.empty()) return ToWorld({});
  Bounds box{InWorld(_positions.front())};
  for (const Vector3& position : _positions) box.Encapsulate(InWorld(position));
  return Rect::FromCenter(Vector2(box.center), Vector2(box.size) + _width * kMiterLimit);
}

float LineRenderer::WorldZ() const { return _positions.empty() ? Renderer::WorldZ() : InWorld(_positions.front()).z; }

void LineRenderer::Draw(DrawList& list) {
  _points.clear();
  for (const Vector3& position : _positions) {
    const Vector2 point(InWorld(position));
    if (_points.empty() || !Approximately(point, _points.back())) _points.push_back(point);
  }
  if (_points.size() < 2 || _width <= 0) return;

  BuildRibbon(1 / list.pixelsPerUnit());
  DrawState state = drawState();
  state.repeat = true;
  list.Use(state);
  list.AddTriangles({}, _vertices, _indices, _color);
}

void LineRenderer::BuildRibbon(float feather) {
  const float core = std::max(_width - feather, 0.0f) / 2;
  const std::array<float, kVerticesAcross> offsets{-core - feather, -core, core, core + feather};
  const Color32 solid = Color32::From(Color::kWhite.WithAlpha(std::min(_width / feather, 1.0f)));
  const Color32 clear = Color32::From(Color::kWhite.WithAlpha(0));

  _vertices.clear();
  _indices.clear();
  float length = 0;
  for (std::size_t i = 0; i < _points.size(); ++i) {
    if (i > 0) length += Distance(_points[i - 1], _points[i]);
    const Vector2 miter = MiterAt(_points, i);
    for (const float offset : offsets) {
      const Vector2 uv{length, InverseLerp(offsets.front(), offsets.back(), offset)};
      _vertices.push_back({_points[i] + miter * offset, uv, std::abs(offset) > core ? clear : solid});
    }
  }
  for (std::uint32_t here = 0, ahead = kVerticesAcross; ahead < _vertices.size(); ++here, ++ahead) {
    if (here % kVerticesAcross == kVerticesAcross - 1) continue;
    _indices.insert(_indices.end(), {here, ahead, ahead + 1, here, ahead + 1, here + 1});
  }
}

}  // namespace Engine
