#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace Engine {

/// Flat, vertex-coloured triangles. Both faces show.
struct Mesh {
  /// A rectangle around the origin that shows its texture once.
  static Mesh Quad(Vector2 size);

  void Describe(Fields& fields);
  /// What is wrong with it; empty if nothing is.
  std::string Fault() const;

  std::vector<Vector2> vertices;
  std::vector<Vector2> uvs;                    ///< One for each vertex, or none. The texture repeats outside 0..1.
  std::vector<Color> colors;                   ///< One for each vertex, or none for white.
  std::vector<std::uint32_t> triangles;        ///< Three vertex indices each.
  std::vector<std::uint32_t> secondTriangles;  ///< Drawn over the others, with the second material.
};

/// Draws a mesh with the main textures of one or two materials.
class MeshRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;
  int materialCount() const override { return _mesh.secondTriangles.empty() ? 1 : 2; }

  const Mesh& mesh() const { return _mesh; }
  /// Throws `ArgumentError` for a mesh with a fault.
  void SetMesh(const Mesh& mesh);

 protected:
  Rect WorldRect() const override { return ToWorld(_localRect); }

 private:
  Mesh _mesh;
  Rect _localRect;
  std::vector<Vertex> _vertices;
};

}  // namespace Engine
