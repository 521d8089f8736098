#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/math.h"

namespace Engine {

class Renderer;

/// Where a renderer stands in the draw order: what compares less is drawn first.
struct DrawOrder {
  int sortingOrder = 0;
  float nearness = 0;  ///< The world z, negated.
  std::uint64_t age = 0;

  auto operator<=>(const DrawOrder&) const = default;
};

/// Finds the renderers in a view without looking at the rest.
///
/// Each is filed under the cell that holds its centre, so a search reaches half a cell beyond the view. The few that
/// are larger than a cell share one list.
class CullingGrid {
 public:
  struct Place;

  /// What is known of a renderer without touching it.
  struct Item {
    Rect bounds;
    DrawOrder order;
    Renderer* renderer = nullptr;
    Place* place = nullptr;
  };

  /// Where an item is filed. Its renderer holds it, at an address that stays the same.
  struct Place {
    std::vector<Item>* cell = nullptr;
    std::size_t index = 0;
  };

  /// Adds the item, or moves it if its place is taken.
  void Put(const Item& item);
  static void Remove(Place& place);
  /// Appends the items that touch `view`. They last until the grid changes.
  void Find(const Rect& view, std::vector<const Item*>& found) const;

 private:
  std::vector<Item>& CellFor(const Rect& bounds);

  std::unordered_map<std::uint32_t, std::vector<Item>> _cells;
  std::vector<Item> _large;
};

}  // namespace Engine
