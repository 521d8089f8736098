#include "game/interaction/sorting_helpers.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/math_exts.h"
#include "engine/content/fields.h"
#include "game/objects/capabilities/object_group.h"

namespace Vozira {

void ObjectInFront::Describe(Fields& fields) {
  fields.Add("_transform", transform).Required();
  fields.Add("_objectDepth", objectDepth);
}

namespace SortingHelpers {
namespace {

void OrderBackToFront(std::vector<ISortable*>& items, SortingType sortingType) {
  if (sortingType == SortingType::Newest || sortingType == SortingType::Index) return;
  const int axis = sortingType == SortingType::XPosition ? 0 : 1;
  std::ranges::sort(items, std::greater(), [axis](const ISortable* item) {
    return std::pair(item->sortingPosition()[axis], item->sortingTieBreak());
  });
}

/// An open table of depths, kept for its memory: a sort allocates nothing here once the table has grown.
class DepthTable {
 public:
  void Clear() {
    std::ranges::fill(_slots, Slot{});
    _count = 0;
  }

  Option<float> Find(const ISortable* item) const {
    if (_slots.empty()) return None;
    for (std::size_t i = IndexOf(item);; i = (i + 1) & (_slots.size() - 1)) {
      if (_slots[i].item == item) return _slots[i].depth;
      if (!_slots[i].item) return None;
    }
  }

  void Add(const ISortable* item, float depth) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    std::size_t i = IndexOf(item);
    while (_slots[i].item && _slots[i].item != item) i = (i + 1) & (_slots.size() - 1);
    if (!_slots[i].item) ++_count;
    _slots[i] = {item, depth};
  }

 private:
  struct Slot {
    const ISortable* item = nullptr;
    float depth = 0;
  };

  std::size_t IndexOf(const ISortable* item) const {
    return (std::hash<const ISortable*>()(item) * 0x9E3779B97F4A7C15ull >> 20) & (_slots.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(std::max<std::size_t>(256, _slots.size() * 2)));
    _count = 0;
    for (const Slot& slot : old) {
      if (slot.item) Add(slot.item, slot.depth);
    }
  }

  std::vector<Slot> _slots;
  std::size_t _count = 0;
};

DepthTable* gMemo = nullptr;

DepthTable& Table() {
  static DepthTable table;
  return table;
}

}  // namespace

DepthMemo::DepthMemo() : _isOutermost(gMemo == nullptr) {
  if (!_isOutermost) return;
  gMemo = &Table();
  gMemo->Clear();
}

DepthMemo::~DepthMemo() {
  if (_isOutermost) gMemo = nullptr;
}

float DepthOf(const ISortable& item, int recursionDepth) {
  if (!gMemo) return item.Depth(recursionDepth);
  if (const Option<float> known = gMemo->Find(&item)) return *known;
  const float depth = item.Depth(recursionDepth);
  gMemo->Add(&item, depth);
  return depth;
}

void SortObjects(std::vector<ISortable*> items, float startingZ, SortingType sortingType,
                 const Option<ObjectInFront>& objectInFront, bool isInitial) {
  const DepthMemo memo;
  std::erase_if(items, [](const ISortable* item) { return item->doNotSort(); });
  OrderBackToFront(items, sortingType);

  float backFace = startingZ;
  for (const ISortable* item : items) {
    SetWorldZ(item->transform(), backFace - item->sortingData().GetSortingStartPositionLocal().z);
    backFace -= DepthOf(*item, 0) + kDepthPadding;
    IObjectGroup* group = item->GetObjectGroup();
    if (group && (isInitial || item->transform().entity().activeInHierarchy())) group->Sort(isInitial);
  }
  if (objectInFront) SetWorldZ(*objectInFront->transform, backFace);
}

void SetWorldZ(Transform& transform, float z) {
  // Most of a sort changes nothing, and a write would wake the renderers of the whole subtree.
  transform.SetWorldZ(z);
}

}  // namespace SortingHelpers
}  // namespace Vozira
