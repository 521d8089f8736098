#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/math.h"
#include "engine/scene/affine.h"

namespace Engine {

/// A collider's shape in world space: a circle, or a closed path that may be concave and wind either way.
class Outline {
 public:
  /// A point this near the edge counts as inside, so that whatever was put down on an edge is found there again.
  static constexpr float kSkin = 0.005f;

  // Both keep the memory, since a moving collider traces itself anew at every step. A shape with a coordinate that
  // is not finite comes out empty.
  void SetCircle(Vector2 center, float radius);
  void SetPolygon(std::span<const Vector2> points, const Affine& toWorld);

  bool empty() const { return _edges.empty(); }
  Vector2 min() const { return _min - _radius; }
  Vector2 max() const { return _max + _radius; }

  bool Contains(Vector2 point) const;
  /// `point` itself when it is inside, or when the outline is empty.
  Vector2 ClosestPoint(Vector2 point) const;
  /// Where a ray from outside, along the unit vector `direction`, first meets the shape.
  std::optional<Vector2> Entry(Vector2 origin, Vector2 direction, float distance) const;
  /// Shapes that only touch overlap too.
  bool Overlaps(const Outline& other) const;

 private:
  using Edge = std::array<Vector2, 2>;

 public:
  /// Shapes along lines across them, each at one height, which tell of many points at that height as `Contains` does,
  /// at less cost: the edges are crossed once for a line, not once for each point. All the lines share a few blocks of
  /// memory, which they keep when cleared, so that a search that asks for many lines, again and again, allocates only
  /// while they grow.
  class Lines {
   public:
    /// Forgets every line.
    void Clear();
    /// The line across the outline at that height, named by what this returns.
    std::uint32_t Add(const Outline& outline, float y);
    bool Contains(std::uint32_t line, float x) const;

   private:
    struct Line {
      float y;
      float reach;
      Vector2 min;
      Vector2 max;
      bool isEmpty;
      std::uint32_t firstCrossing;  ///< In `_crossings`, where the edges that it meets cross it.
      std::uint32_t crossings;
      float leftmost;  ///< Of those crossings.
      float rightmost;
      std::uint32_t firstNear;  ///< In `_near`, the edges whose heights come within reach of it.
      std::uint32_t near;
      float nearLeft;  ///< The least and the most x of those edges.
      float nearRight;
    };
    std::vector<Line> _lines;
    std::vector<float> _crossings;
    std::vector<Edge> _near;
  };

 private:
  void Measure();
  bool Encloses(Vector2 point) const;
  Vector2 ClosestOnEdges(Vector2 point) const;
  /// Whether some edge comes within `reach` of the point.
  bool IsNearEdges(Vector2 point, float reach) const;
  bool EdgesTouch(const Outline& other) const;

  std::vector<Edge> _edges;  ///< A circle has one, of no length, at its centre.
  float _radius = 0;         ///< How far the shape reaches beyond its edges.
  Vector2 _min{0};
  Vector2 _max{0};
};

}  // namespace Engine
