/*
 * Turns control transforms into points, has a derived class make a mesh of them, and gives that to
 * the renderer. FullRebuild must come first, since it finds the renderer; until then Refresh does
 * nothing. Afterwards Refresh runs once a frame, in either the normal or the late update. m_Input
 * holds the points that the renderer's mesh was last made for.
 */
#include "toolkit/meshes/graphic_mesh_object_base.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/scene/transform_exts.h"

namespace Quillkit {
namespace {

constexpr float kSmallestMove = 1e-5f;

}  // namespace

void GraphicMeshObjectBase::Describe(Fields& fields) {
  fields.Add("m_AutoRebuilding", m_AutoRebuilding);
  fields.Add("m_UseWorldPosition", m_UseWorldPosition);
  fields.Add("m_UseLateUpdate", m_UseLateUpdate);
  fields.Add("m_Material", m_Material);
}

void GraphicMeshObjectBase::FullRebuild() {
  _renderer = entity().GetOrAddComponent<MeshRenderer>();
  if (m_Material) _renderer->SetMaterial(m_Material);
  ReadInput(m_Input);
  _renderer->SetMesh(BuildData(m_Input));
}

void GraphicMeshObjectBase::SetMaterial(AssetRef<Material> material) {
  m_Material = std::move(material);
  if (_renderer) _renderer->SetMaterial(m_Material);
}

void GraphicMeshObjectBase::OnUpdate() {
  if (!m_UseLateUpdate) Refresh();
}

void GraphicMeshObjectBase::OnLateUpdate() {
  if (m_UseLateUpdate) Refresh();
}

std::vector<Transform*> GraphicMeshObjectBase::GetInputTransforms() const {
  return Misc::GetChildTransforms(transform());
}

void GraphicMeshObjectBase::ReadInput(std::vector<Vector2>& points) const {
  points.clear();
  for (const Transform* control : GetInputTransforms()) {
    // localPosition() is relative to a control's own parent, so controls that aren't direct
    // children need m_UseWorldPosition.
    points.emplace_back(m_UseWorldPosition ? transform().InverseTransformPoint(control->position())
                                           : control->localPosition());
  }
}

void GraphicMeshObjectBase::Refresh() {
  if (!_renderer) return;
  for (const AutoRebuildType type : m_AutoRebuilding) {
    if (type == AutoRebuildType::InputVertexPositionsUpdate) {
      FollowControlPoints();
    } else if (type == AutoRebuildType::ColorUpdate) {
      if (Option<Mesh> recolored = Recolor(_renderer->mesh(), m_Input)) _renderer->SetMesh(*std::move(recolored));
    }
  }
}

void GraphicMeshObjectBase::FollowControlPoints() {
  const auto isSame = [](Vector2 a, Vector2 b) { return glm::distance(a, b) < kSmallestMove; };
  ReadInput(_latestInput);
  // An added or removed point also counts as a change. m_Input stays as it was when nothing moved
  // enough, so slow moves add up: at 4e-6 a frame, the third frame passes the limit.
  if (std::ranges::equal(_latestInput, m_Input, isSame)) return;
  // m_Input and the mesh change together, because a later Recolor is given both.
  std::swap(_latestInput, m_Input);
  _renderer->SetMesh(MoveVertices(_renderer->mesh(), m_Input));
}

}  // namespace Quillkit
