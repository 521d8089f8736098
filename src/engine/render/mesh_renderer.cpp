#include "engine/render/mesh_renderer.h"

#include "engine/content/fields.h"
#include "engine/render/draw_list.h"

namespace Engine {

/// Its fields, or [width, height] for a quad.
template <>
struct FieldReader<Mesh> {
  static void Read(const FieldValue& value, Mesh& target) {
    Mesh mesh;
    if (value.isList()) {
      mesh = Mesh::Quad(value.As<Vector2>());
    } else {
      LoadFields(value, mesh);
    }
    if (const std::string fault = mesh.Fault(); !fault.empty()) value.Fail(fault);
    target = std::move(mesh);
  }
};

Mesh Mesh::Quad(Vector2 size) {
  Mesh quad{.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, .triangles = {0, 1, 2, 0, 2, 3}};
  for (const Vector2& uv : quad.uvs) quad.vertices.push_back((uv - 0.5f) * size);
  return quad;
}

void Mesh::Describe(Fields& fields) {
  fields.Add("vertices", vertices);
  fields.Add("uvs", uvs);
  fields.Add("colors", colors);
  fields.Add("triangles", triangles);
  fields.Add("secondTriangles", secondTriangles);
}

std::string Mesh::Fault() const {
  if (!uvs.empty() && uvs.size() != vertices.size()) return "it needs one uv for each vertex";
  if (!colors.empty() && colors.size() != vertices.size()) return "it needs one colour for each vertex";
  for (const auto* indices : {&triangles, &secondTriangles}) {
    if (!AreTriangles(*indices, vertices.size())) return "a triangle lacks a vertex";
  }
  return {};
}

void MeshRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  DescribeSecondMaterial(fields);
  fields.Add("mesh", _mesh);
  if (fields.isLoading()) SetMesh(_mesh);
}

void MeshRenderer::SetMesh(const Mesh& mesh) {
  if (const std::string fault = mesh.Fault(); !fault.empty()) throw ArgumentError("A mesh is faulty: " + fault + ".");
  _mesh = mesh;
  _vertices.assign(mesh.vertices.size(), {});
  Vector2 low = mesh.vertices.empty() ? Vector2(0) : mesh.vertices.front();
  Vector2 high = low;
  for (std::size_t i = 0; Vertex & vertex : _vertices) {
    vertex.position = mesh.vertices[i];
    if (!mesh.uvs.empty()) vertex.uv = mesh.uvs[i];
    if (!mesh.colors.empty()) vertex.color = Color32::From(mesh.colors[i]);
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
    ++i;
  }
  _localRect = Rect::FromMinMax(low, high);
  InvalidateBounds();
}

void MeshRenderer::Draw(DrawList& list) {
  for (int slot = 0; slot < materialCount(); ++slot) {
    DrawState state = drawState(slot);
    state.repeat = true;
    list.Use(state);
    list.AddTriangles(transform().localToWorld(), _vertices, slot == 0 ? _mesh.triangles : _mesh.secondTriangles);
  }
}

}  // namespace Engine
