/*
 * Keeps items in unordered vectors and notes in each item's Place which vector and index hold it,
 * so that moving or removing one needs no search. Put and Remove must keep those notes true.
 */
#include "engine/render/culling_grid.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float kCellSize = 8;  ///< World units: more than any doll or piece of furniture.
constexpr float kFarthestCell = 32767;

/// Everything beyond the grid's ends, and what is not a number, falls into its outermost cells.
int CellOf(float coordinate) {
  // Clamped before the cast, which is undefined for a float beyond int. For NaN, fmax gives its
  // other operand, so NaN lands in cell -32767.
  return static_cast<int>(std::fmin(std::fmax(std::floor(coordinate / kCellSize), -kFarthestCell), kFarthestCell));
}

Vector2Int CellOf(Vector2 point) { return {CellOf(point.x), CellOf(point.y)}; }

std::uint32_t KeyOf(Vector2Int cell) {
  // Cutting y to 16 bits keeps the sign of a negative y out of x's half: (1, -1) becomes
  // 0x0001FFFF.
  return static_cast<std::uint32_t>(cell.x) << 16 | static_cast<std::uint16_t>(cell.y);
}

}  // namespace

void CullingGrid::Put(const Item& item) {
  std::vector<Item>& cell = CellFor(item.bounds);
  Place& place = *item.place;
  if (place.cell == &cell) {
    cell[place.index] = item;
    return;
  }
  Remove(place);
  place = {&cell, cell.size()};
  cell.push_back(item);
}

void CullingGrid::Remove(Place& place) {
  if (!place.cell) return;
  std::vector<Item>& cell = *place.cell;
  // The last item fills the gap, and its Place must learn the new index.
  cell[place.index] = cell.back();
  cell[place.index].place->index = place.index;
  cell.pop_back();
  place = {};
}

void CullingGrid::Find(const Rect& view, std::vector<const Item*>& found) const {
  const auto search = [&](const std::vector<Item>& cell) {
    for (const Item& item : cell) {
      if (item.bounds.Overlaps(view)) found.push_back(&item);
    }
  };
  search(_large);

  const Vector2Int low = CellOf(view.min() - kCellSize / 2);
  const Vector2Int high = CellOf(view.max() + kCellSize / 2);
  // When the view spans more cells than exist, walking the existing ones is cheaper.
  if (static_cast<std::size_t>(high.x - low.x + 1) * static_cast<std::size_t>(high.y - low.y + 1) > _cells.size()) {
    for (const auto& [key, cell] : _cells) search(cell);
    return;
  }
  for (int y = low.y; y <= high.y; ++y) {
    for (int x = low.x; x <= high.x; ++x) {
      if (const auto cell = _cells.find(KeyOf({x, y})); cell != _cells.end()) search(cell->second);
    }
  }
}

std::vector<CullingGrid::Item>& CullingGrid::CellFor(const Rect& bounds) {
  if (bounds.width > kCellSize || bounds.height > kCellSize) return _large;
  return _cells[KeyOf(CellOf(bounds.center()))];
}

}  // namespace Engine
