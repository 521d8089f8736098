#include "game/interaction/sorting_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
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

/// The depths worked out while a memo lives: an open table by address, of which only the entries of the current pass
/// count, so that it is never cleared and, once grown, allocates nothing.
struct DepthTable {
  struct Entry {
    const ISortable* item = nullptr;
    std::uint32_t pass = 0;
    float depth = 0;
  };
  std::vector<Entry> entries = std::vector<Entry>(1024);
  std::size_t used = 0;
  std::uint32_t pass = 0;
  int memos = 0;

  std::size_t SlotOf(const ISortable* item) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(item);
    std::size_t slot = static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & (entries.size() - 1);
    while (entries[slot].pass == pass && entries[slot].item != item) slot = (slot + 1) & (entries.size() - 1);
    return slot;
  }

  void Put(const ISortable* item, float depth) {
    if (2 * (used + 1) > entries.size()) Grow();
    Entry& entry = entries[SlotOf(item)];
    if (entry.pass != pass) ++used;
    entry = {item, pass, depth};
  }

  void Grow() {
    std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(entries.size() * 2));
    for (const Entry& entry : old) {
      if (entry.pass == pass) entries[SlotOf(entry.item)] = entry;
    }
  }
};

/// The lists of `SortList`, one for each level of the sorts under way, and more kept for the next sort.
struct SortLists {
  std::vector<std::unique_ptr<std::vector<ISortable*>>> levels;
  std::size_t used = 0;
};

SortLists& Lists() {
  thread_local SortLists lists;
  return lists;
}

DepthTable& Depths() {
  static DepthTable table;
  return table;
}

void OrderBackToFront(std::vector<ISortable*>& items, SortingType sortingType) {
  if (!OrderKey({0, 0}, 0, sortingType, false)) return;
  // Each item's key is asked for once, not at every comparison: the comparisons, and so the order, are the same.
  thread_local std::vector<std::pair<SortKey, ISortable*>> keyed;
  keyed.clear();
  for (ISortable* item : items) {
    keyed.emplace_back(*OrderKey(item->sortingPosition(), item->sortingTieBreak(), sortingType, item->liesFlat()),
                       item);
  }
  // Mostly nothing has moved since the last sort, and the list is in order already. No two items share a key, so any
  // way of putting it in order gives the same order.
  const auto keyOf = [](const auto& each) { return each.first; };
  if (std::ranges::is_sorted(keyed, std::greater(), keyOf)) return;
  std::ranges::sort(keyed, std::greater(), keyOf);
  std::ranges::transform(keyed, items.begin(), [](const auto& each) { return each.second; });
}

}  // namespace

Option<SortKey> OrderKey(Vector2 sortingPosition, std::uint64_t tieBreak, SortingType sortingType, bool liesFlat) {
  if (sortingType == SortingType::Newest || sortingType == SortingType::Index) return None;
  // Where a thing stands is moved by sums, as a lift's ride up and down again, each of which rounds: two that were set
  // down at one height must stay at one height here, or the last bit of a sum would decide which hides the other.
  const float along = sortingPosition[sortingType == SortingType::XPosition ? 0 : 1];
  return SortKey(liesFlat, std::round(along * kOrderSteps) / kOrderSteps, tieBreak);
}

void SortObjectsIn(std::vector<ISortable*>& items, float startingZ, SortingType sortingType,
                   const Option<ObjectInFront>& objectInFront, bool isInitial) {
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

SortList::SortList() {
  SortLists& lists = Lists();
  if (lists.used == lists.levels.size()) lists.levels.push_back(std::make_unique<std::vector<ISortable*>>());
  _items = lists.levels[lists.used++].get();
  _items->clear();
}

SortList::~SortList() { --Lists().used; }

DepthMemo::DepthMemo() {
  DepthTable& table = Depths();
  if (table.memos++ > 0) return;
  table.used = 0;
  // Every entry of an earlier pass is free; the count wraps only after four billion sorts, long after every entry of
  // the first pass has been written over.
  if (++table.pass == 0) {
    std::ranges::fill(table.entries, DepthTable::Entry{});
    table.pass = 1;
  }
}

DepthMemo::~DepthMemo() { --Depths().memos; }

float DepthOf(const ISortable& item, int recursionDepth) {
  DepthTable& table = Depths();
  if (table.memos == 0) return item.Depth(recursionDepth);
  if (const DepthTable::Entry& known = table.entries[table.SlotOf(&item)]; known.pass == table.pass) {
    return known.depth;
  }
  const float depth = item.Depth(recursionDepth);
  table.Put(&item, depth);
  return depth;
}

void SetWorldZ(Transform& transform, float z) {
  // Most of a sort changes nothing, and a write would wake the colliders and renderers of the whole subtree.
  if (transform.position().z == z) return;
  // Not through the parent's space across too: that rounds, and over thousands of sorts it would walk the object
  // sideways.
  transform.SetDepth(z);
}

}  // namespace SortingHelpers
}  // namespace Vozira
