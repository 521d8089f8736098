/*
 * Cuts an outline into triangles by taking off one free corner at a time. `Triangulate` keeps the
 * indices of the corners still left and `IsEar` tests a corner against them, while a sign taken
 * from the winding lets the same tests serve both directions.
 */
#include "toolkit/geometry/triangulate.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "toolkit/geometry/geometry.h"

namespace Quillkit {
namespace {

using Corner = std::array<std::uint32_t, 3>;

/// A point on the two old edges leaves the ear free; one on its new diagonal does not.
bool IsEar(std::span<const Vector2> outline, std::span<const std::uint32_t> remaining, Corner corner, float winding) {
  const auto turn = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
    return winding * Segments::PointInTriangleSign(outline[p], outline[q], outline[r]);
  };
  const auto [a, b, c] = corner;
  // Each of the corner's own points gives 0 in one of the two strict tests, so none of them blocks
  // its own ear. A straight corner passes too, as a flat triangle.
  return turn(a, b, c) >= 0 && std::ranges::none_of(remaining, [&](std::uint32_t point) {
           return turn(a, b, point) > 0 && turn(b, c, point) > 0 && turn(c, a, point) >= 0;
         });
}

}  // namespace

std::vector<std::uint32_t> Triangulate(std::span<const Vector2> outline) {
  const float winding = Vectors::IsCW(outline) ? -1 : 1;
  std::vector<std::uint32_t> remaining(outline.size());
  std::iota(remaining.begin(), remaining.end(), 0);

  std::vector<std::uint32_t> triangles;
  // Below two points, `size() - 2` would wrap round. Five points give three triangles, so nine
  // indices.
  if (outline.size() >= 3) triangles.reserve(3 * (outline.size() - 2));
  // Each ear restarts the search at 0. A full round without one ends the loop with more than three
  // corners left.
  for (std::size_t tip = 0; remaining.size() > 3 && tip < remaining.size();) {
    const std::size_t count = remaining.size();
    const Corner corner{remaining[(tip + count - 1) % count], remaining[tip], remaining[(tip + 1) % count]};
    if (IsEar(outline, remaining, corner, winding)) {
      triangles.insert(triangles.end(), corner.begin(), corner.end());
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(std::exchange(tip, 0)));
    } else {
      ++tip;
    }
  }
  if (remaining.size() == 3) triangles.insert(triangles.end(), remaining.begin(), remaining.end());
  return triangles;
}

}  // namespace Quillkit
