#pragma once

#include <vector>

#include "core/option.h"
#include "engine/render/mesh_renderer.h"

namespace Quillkit {

/// What a built mesh follows from frame to frame.
enum class AutoRebuildType { NoAuto, InputVertexPositionsUpdate, ColorUpdate };

/// Builds a flat mesh from control transforms, by default its children, for the MeshRenderer beside it.
class GraphicMeshObjectBase : public Component {
 public:
  void FullRebuild();
  const AssetRef<Material>& GetMaterial() const { return m_Material; }
  void SetMaterial(AssetRef<Material> material);
  const Mesh& GetMeshContainer() const { return _renderer->mesh(); }

  void Describe(Fields& fields) override;
  void OnCreate() override { FullRebuild(); }
  void OnUpdate() override;
  void OnLateUpdate() override;

 protected:
  virtual std::vector<Transform*> GetInputTransforms() const;
  /// From the control points, in this object's space. Too few give an empty mesh.
  virtual Mesh BuildData(const std::vector<Vector2>& input) const = 0;
  /// `built` after its control points have moved to `input`. By default it is built anew.
  virtual Mesh MoveVertices(const Mesh& /*built*/, const std::vector<Vector2>& input) const { return BuildData(input); }
  /// `built` with its colours made again, when they are no longer those it was coloured with. By default a mesh's
  /// colours follow nothing.
  virtual Option<Mesh> Recolor(const Mesh& /*built*/, const std::vector<Vector2>& /*input*/) { return None; }
  /// Whatever the mesh is set to follow, in that order: its colours, its control points.
  void Refresh();

 private:
  void FollowControlPoints();
  void ReadInput(std::vector<Vector2>& points) const;

  std::vector<AutoRebuildType> m_AutoRebuilding;
  bool m_UseWorldPosition = false;
  bool m_UseLateUpdate = false;
  AssetRef<Material> m_Material;

  Handle<MeshRenderer> _renderer;
  std::vector<Vector2> m_Input;
  std::vector<Vector2> _latestInput;  ///< Kept, so that following the control points allocates nothing.
};

}  // namespace Quillkit
