#pragma once

#include <array>

#include "engine/content/validation.h"
#include "engine/render/sprite.h"
#include "toolkit/meshes/graphic_mesh_object_base.h"

namespace Quillkit {

/// Which two coordinates of a vertex become its texture coordinates. Its z is 0.
enum class ColorPolygonGenUvType { XY, XZ, YZ };

/// Fills the outline of its control points, with a band round it that fades to nothing.
class ColorPolygonEx final : public GraphicMeshObjectBase, public ICustomValidation {
 public:
  void SetColors(Color color, Color colorTo);
  /// At a point of its own space.
  Color GetColor(Vector2 position) const;

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void OnCreate() override;

 private:
  Mesh BuildData(const std::vector<Vector2>& input) const override;
  /// Only the vertices follow: the triangles, colours and texture coordinates stay as they were built.
  Mesh MoveVertices(const Mesh& built, const std::vector<Vector2>& input) const override;
  /// Only the colours are made again: the triangles, vertices and texture coordinates stay as they were.
  Option<Mesh> Recolor(const Mesh& built, const std::vector<Vector2>& input) override;
  void PlaceVertices(Mesh& mesh, const std::vector<Vector2>& input) const;
  void ColorVertices(Mesh& mesh, const std::vector<Vector2>& input) const;
  Vector2 BandOffset(Vector2 previous, Vector2 point, Vector2 next) const;
  Vector2 UvAt(Vector2 position) const;

  Color m_Color{0, 0, 0, 0};
  bool m_CCW = false;  ///< The band lies outside when this is the outline's real winding.
  float m_Width = 0;
  bool m_GemerateUvs = false;
  Vector2 m_UvOffset{0, 0};
  Vector2 m_UvScale{1, 1};
  ColorPolygonGenUvType m_UvType = ColorPolygonGenUvType::XY;
  bool m_UseGradient = false;
  Color m_ColorTo{0, 0, 0, 0};
  Handle<Transform> m_From;
  Handle<Transform> m_To;
  bool m_UseSpriteImitation = false;  ///< It takes the colour of the middle of `m_Sprite`, wherever its atlas holds it.
  AssetRef<Sprite> m_Sprite;

  std::array<Color, 2> _coloredWith{m_Color, m_ColorTo};  ///< `m_Color` and `m_ColorTo` when the mesh was coloured.
};

/// Smooths an outline of child entities.
class TransformPolygonRounderEx final : public Component {
 public:
  /// Replaces the children by twice as many, named "0", "1" and so on: each old point, and one on the curve after it.
  void Round();
};

}  // namespace Quillkit
