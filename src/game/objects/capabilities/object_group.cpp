/*
 * Works out what a group carries and where it belongs. Downward walks start from the snapshot of
 * `GetMembers` and go on through each member, to collect the whole load or visit it. The upward
 * walk follows snaps and outer groups until neither is left.
 */
#include "game/objects/capabilities/object_group.h"

#include "engine/content/fields.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_group.h"

namespace Vozira {

void SizeRestriction::Describe(Fields& fields) {
  fields.Add("centerOffset", centerOffset);
  fields.Add("horizontalExtent", horizontalExtent);
  fields.Add("verticalExtent", verticalExtent);
}

bool SizeRestriction::Fits(const SortingData& sortingData) const {
  // The extents are halves: with both at 1, a thing 2 wide and 2 high still fits, and one 2.1 wide
  // does not. `centerOffset` plays no part.
  return sortingData.size.x <= 2 * horizontalExtent && sortingData.size.y <= 2 * verticalExtent;
}

void IObjectGroup::UpdateSortingPosition(Vector2 delta) {
  for (ObjectInit* member : GetMembers()) member->SetSortingPosition(member->sortingPosition() + delta, true);
}

std::vector<ObjectInit*> IObjectGroup::GetAllRelatedObjects() const {
  std::vector<ObjectInit*> objects = GetAllSnappedObjects();
  objects.push_back(&GetInit());
  return objects;
}

IObjectGroup& IObjectGroup::FindRootIObjectGroup() {
  // A snap goes before membership: the outer group is asked for only when the object has no
  // snapper or is not snapped.
  if (const auto* snapper = GetInit().GetProperty<ICustomSnapper>()) {
    const Option<SnapperData> snap = snapper->IsSnapped();
    if (snap && snap->snappedTo) return snap->snappedTo->FindRootIObjectGroup();
  }
  ObjectGroup* outer = GetInit().IsInObjectGroup();
  return outer ? outer->FindRootIObjectGroup() : *this;
}

void IObjectGroup::RunActionOnSnappedObjectsRecursive(const ObjectVisitor& actionOnVisit) const {
  for (ObjectInit* member : GetMembers()) member->RunActionOnThisAndAllSnappedObjectsRecursive(actionOnVisit);
}

std::vector<ObjectInit*> IObjectGroup::GetAllSnappedObjects() const {
  std::vector<ObjectInit*> objects;
  RunActionOnSnappedObjectsRecursive([&objects](ObjectInit& object) {
    objects.push_back(&object);
    return VisitResult::Continue;
  });
  return objects;
}

float IObjectGroup::DepthOfLoad(int recursionDepth) const {
  float depth = 0;
  for (const ObjectInit* member : GetMembers()) {
    // Two members of depth 1 with 0.5 in front need 2.5 and two paddings; the front object gets
    // none.
    depth += SortingHelpers::DepthOf(*member, recursionDepth) + SortingHelpers::kDepthPadding;
  }
  const Option<ObjectInFront> front = objectInFront();
  return front ? depth + front->objectDepth : depth;
}

}  // namespace Vozira
