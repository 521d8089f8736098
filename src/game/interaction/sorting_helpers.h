// Draw order is world z, and the smaller is in front. Things are stacked from back to front, each in its own depth.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "core/option.h"
#include "engine/scene/handle.h"
#include "game/objects/sorting_data.h"

namespace Vozira {

class IObjectGroup;

/// Which item goes at the back: the highest, the first in the list (both Newest and Index), or the rightmost.
enum class SortingType { YPosition = 0, Newest = 1, Index = 2, XPosition = 3 };

/// A piece of a carrier that is drawn in front of all that it carries, like the front of a basket.
struct ObjectInFront {
  Handle<Transform> transform;
  float objectDepth = 0;

  void Describe(Fields& fields);
};

/// Anything that can be given a place in the draw order.
class ISortable {
 public:
  virtual bool doNotSort() const = 0;
  /// Drawn flat on what it lies on: behind all that stands there.
  virtual bool liesFlat() const = 0;
  /// The world point that it stands on.
  virtual Vector2 sortingPosition() const = 0;
  virtual Transform& transform() const = 0;
  /// The room along z that it needs, with all that it carries.
  virtual float Depth(int recursionDepth) const = 0;
  virtual const SortingData& sortingData() const = 0;
  /// What carries other objects for it, or null.
  virtual IObjectGroup* GetObjectGroup() const = 0;
  /// Constant, and unique but by chance. Of two items in the same place, the one with the greater goes behind. It is
  /// the same after a load, which makes the objects again in an order of its own.
  virtual std::uint64_t sortingTieBreak() const = 0;

 protected:
  ~ISortable() = default;
};

namespace SortingHelpers {

/// The gap along z after each item.
inline constexpr float kDepthPadding = 0.02f;
inline constexpr float kDepthPaddingForDragged = 0.5f;

/// A list for one level of a sort, taken from lists that stay from one sort to the next: a sort of what carries what
/// needs one for each level, and once they have grown, a sort allocates none.
class SortList {
 public:
  SortList();
  SortList(const SortList&) = delete;
  SortList& operator=(const SortList&) = delete;
  ~SortList();

  std::vector<ISortable*>& items() const { return *_items; }

 private:
  std::vector<ISortable*>* _items;
};

/// Puts the back face of the rearmost item at `startingZ` and stacks the others in front of it, each with what it
/// carries. What a switched-off item carries is sorted only when `isInitial`. `items` is left in the order of the
/// sort, without those that are not sorted.
void SortObjectsIn(std::vector<ISortable*>& items, float startingZ, SortingType sortingType,
                   const Option<ObjectInFront>& objectInFront, bool isInitial);

template <class Item>
void SortObjects(const std::vector<Item*>& items, float startingZ, SortingType sortingType,
                 const Option<ObjectInFront>& objectInFront, bool isInitial) {
  const SortList list;
  list.items().assign(items.begin(), items.end());
  SortObjectsIn(list.items(), startingZ, sortingType, objectInFront, isInitial);
}

/// Where an item stands is rounded to this many steps to a unit before items are ordered by it, so that the last bits
/// of the sums that move it do not decide which of two at one height hides the other. Whatever is set apart on
/// purpose lies more than a step apart.
inline constexpr float kOrderSteps = 1024;

/// Two items whose feet are nearer than this stand at one point, and two places to stand as near are one: a child sees
/// one thing where the two stand, and the one drawn behind is hidden at its middle, where a finger takes the other.
inline constexpr float kOnePoint = 0.05f;
inline bool StandAtOnePoint(Vector2 foot, Vector2 otherFoot) { return Distance(foot, otherFoot) < kOnePoint; }

/// What a sort orders items by, the greatest at the back: whether it lies flat, where it stands, and its tie-break.
using SortKey = std::tuple<bool, float, std::uint64_t>;

/// What a sort of that type orders an item by; none where it keeps the list's order, and puts the newest in front.
/// What lies flat goes behind all that stands, as a stain on the floor is drawn under the feet of all that stands on
/// it, and even under what stands behind it, whose foot would otherwise go behind the stain's front edge.
Option<SortKey> OrderKey(Vector2 sortingPosition, std::uint64_t tieBreak, SortingType sortingType, bool liesFlat);

/// Moves it along z alone.
void SetWorldZ(Transform& transform, float z);

/// While one lives, each item's depth is worked out once: a sort moves things only along z, which changes no depth,
/// and it asks every level again for the depth of all that lies below it.
class DepthMemo {
 public:
  DepthMemo();
  DepthMemo(const DepthMemo&) = delete;
  DepthMemo& operator=(const DepthMemo&) = delete;
  ~DepthMemo();
};

/// `item.Depth(recursionDepth)`, remembered while a `DepthMemo` lives.
float DepthOf(const ISortable& item, int recursionDepth);

}  // namespace SortingHelpers
}  // namespace Vozira
