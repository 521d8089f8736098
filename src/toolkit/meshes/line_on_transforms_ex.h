#pragma once

#include <limits>

#include "engine/tweening/animation_curve.h"
#include "toolkit/meshes/graphic_mesh_object_base.h"

namespace Quillkit {

/// A ribbon along a smooth curve through its control points. The first and the last of them only steer it.
class LineOnTransformsEx final : public GraphicMeshObjectBase {
 public:
  void SetColor(Color color);
  void Describe(Fields& fields) override;

 private:
  std::vector<Transform*> GetInputTransforms() const override;
  Mesh BuildData(const std::vector<Vector2>& input) const override;
  std::vector<Vector2> SampleCurve(const std::vector<Vector2>& input) const;
  /// The texture's u at each sample.
  std::vector<float> MapAlong(const std::vector<Vector2>& samples) const;
  /// From the middle of a row to its edge. A bend narrows it.
  Vector2 RowOffset(const std::vector<Vector2>& samples, int row, bool isLast) const;
  void AddRow(Mesh& mesh, Vector2 middle, Vector2 offset, float u) const;
  void BuildColors(Mesh& mesh) const;

  bool m_RotateXY = false;
  bool m_FlipX = false;
  bool m_FlipY = false;
  bool m_WrapUvs = true;  ///< The texture repeats along its length, rather than spanning it `m_UvMul` times.
  float m_UvMul = 1;
  Vector2 m_UvOffset{0, 0};
  Vector2 m_UvScale{1, 1};
  bool m_UvLockEnd = false;
  bool m_UseInputTransformsList = false;
  std::vector<Handle<Transform>> m_InputTransforms;
  float m_Tension = 0;
  float m_Bias = 0;
  int m_HermitePointsCount = 0;  ///< Segments between two control points.
  Color m_Color = Color::kWhite;
  bool m_UseAlphaGradient = false;
  AnimationCurve m_AlphaCurve;
  float m_Width = 0;  ///< Half of it.
  float m_DeformationLimit = std::numeric_limits<float>::max();
  int m_WidthSubdivisions = 0;
  int m_SegmentsFrom = 0;
  int m_SegmentsTo = 10000;
};

}  // namespace Quillkit
