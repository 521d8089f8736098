#pragma once

#include <span>
#include <vector>

#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Draws a ribbon with smooth edges through a row of points, at the z of the first. Its material's main texture spans
/// the width and repeats along the length, once for each world unit.
class LineRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

  std::span<const Vector3> positions() const { return _positions; }
  int positionCount() const { return static_cast<int>(_positions.size()); }
  void SetPositions(std::span<const Vector3> positions);

  /// Otherwise the positions are local. The width is in world units either way.
  bool useWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool useWorldSpace);

  float width() const { return _width; }
  void SetWidth(float width);
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }

 protected:
  Rect WorldRect() const override;
  float WorldZ() const override;

 private:
  Vector3 InWorld(const Vector3& position) const;
  void BuildRibbon(float feather);

  std::vector<Vector3> _positions;
  bool _useWorldSpace = true;
  float _width = 0.1f;
  Color _color = Color::kWhite;

  // Kept between frames, so that drawing allocates nothing.
  std::vector<Vector2> _points;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
};

}  // namespace Engine
