#include "game/interaction/sorting_helpers.h"

#include <algorithm>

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
  if (!OrderKey({0, 0}, 0, sortingType)) return;
  std::ranges::sort(items, std::greater(), [sortingType](const ISortable* item) {
    return *OrderKey(item->sortingPosition(), item->sortingTieBreak(), sortingType);
  });
}

}  // namespace

Option<std::pair<float, std::uint64_t>> OrderKey(Vector2 sortingPosition, std::uint64_t tieBreak,
                                                 SortingType sortingType) {
  if (sortingType == SortingType::Newest || sortingType == SortingType::Index) return None;
  return std::pair(sortingPosition[sortingType == SortingType::XPosition ? 0 : 1], tieBreak);
}

void SortObjects(std::vector<ISortable*> items, float startingZ, SortingType sortingType,
                 const Option<ObjectInFront>& objectInFront, bool isInitial) {
  std::erase_if(items, [](const ISortable* item) { return item->doNotSort(); });
  OrderBackToFront(items, sortingType);

  float backFace = startingZ;
  for (const ISortable* item : items) {
    SetWorldZ(item->transform(), backFace - item->sortingData().GetSortingStartPositionLocal().z);
    backFace -= item->Depth(0) + kDepthPadding;
    IObjectGroup* group = item->GetObjectGroup();
    if (group && (isInitial || item->transform().entity().activeInHierarchy())) group->Sort(isInitial);
  }
  if (objectInFront) SetWorldZ(*objectInFront->transform, backFace);
}

void SetWorldZ(Transform& transform, float z) {
  // Most of a sort changes nothing, and a write would wake the colliders and renderers of the whole subtree.
  if (transform.position().z == z) return;
  const Vector3 before = transform.localPosition();
  transform.SetPosition(WithZ(transform.position(), z));
  // The way through the parent's space rounds, and over thousands of sorts that would walk the object sideways.
  transform.SetLocalPosition(WithZ(before, transform.localPosition().z));
}

}  // namespace SortingHelpers
}  // namespace Vozira
