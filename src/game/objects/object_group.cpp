/*
 * Keeps a group of objects together: it resolves the members from their holders, lists what they
 * carry, sorts them in depth and works out the depth they take up. GetMembers is the base of the
 * other lists and stays empty until PostLoad has run. The free functions follow an object from
 * carrier to carrier to the end of its snap chain, as a value that changes with the snapping.
 */
#include "game/objects/object_group.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_resolver.h"
#include "reactive/rx_val_ops.h"

namespace Vozira {
namespace {

using ChainEnd = IRxVal<Handle<ObjectInit>>;

// Takes one step along the chain. An object that is not snapped is its own end. Otherwise a
// carrier with a snapper passes on its own end, so a cup on such a tray ends where the tray does.
// Failing that, a draggable group around the carrier supplies the end, and without one the object
// itself is the end.
ChainEnd ChainEndThrough(const Handle<ObjectInit>& object, const Option<SnapperData>& snap) {
  if (!snap || !snap->snappedTo) return RxVal::A(object);
  const ObjectInit& carrier = snap->snappedTo->GetInit();
  auto* carrierSnapper = carrier.GetProperty<ICustomSnapper>();
  // The comparison keeps an object snapped to itself from asking for its own chain end while that
  // is being worked out.
  if (carrierSnapper && object != &carrier) return carrierSnapper->maybeLastItemInASnapperOrObjectGroupChainInit();
  ObjectGroup* group = carrier.IsInObjectGroup();
  if (group && group->GetInit().HasProperty<IDraggable>()) return group->maybeLastItemInASnapperChainInit();
  return RxVal::A(object);
}

void Append(std::vector<ObjectInit*>& objects, const std::vector<ObjectInit*>& more) {
  objects.insert(objects.end(), more.begin(), more.end());
}

}  // namespace

ChainEnd FollowSnapChainEnd(ObjectInit& object, const ICustomSnapper* snapper) {
  const Handle<ObjectInit> self(object);
  if (!snapper) return RxVal::A(self);
  // FlatMap picks the stream anew whenever the snap data changes, so the end follows each new
  // carrier. The lambda holds a handle and does not own the object.
  const ChainEnd end = RxValOps::FlatMap(
      snapper->snapData(), [self](const Option<SnapperData>& snap) { return ChainEndThrough(self, snap); });
  // The handler does nothing, but it gives the stream a subscriber under the object's tracker even
  // when nobody else listens.
  end.Subscribe(object.tracker(), [] {});
  return end;
}

std::vector<ObjectGroup*> ObjectGroup::FindSortingGroups(const ObjectResolver& resolver) {
  std::vector<ObjectGroup*> groups;
  for (const ObjectInit* object : resolver.objects()) {
    auto* group = object->GetProperty<ObjectGroup>();
    // Keeps only outermost groups that do not snap to surfaces. A group that sits inside another
    // is left out.
    if (group && !group->shouldSnapToSurfaces() && !object->IsInObjectGroup()) groups.push_back(group);
  }
  return groups;
}

void ObjectGroup::Describe(Fields& fields) {
  fields.Add("_shouldSnapToSurfaces", _shouldSnapToSurfaces);
  fields.Add("_objectsToSort", _objectsToSort);
  fields.Add("_sortingType", _sortingType);
  fields.Add("_baseObjects", _baseObjects);
  fields.Add("_objectInFront", _objectInFront);
}

void ObjectGroup::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  // Taken from the position at build time, so later moves do not change it.
  _initialZ = init.sortingData().GetSortingStartPositionWorld(init.position()).z;
}

void ObjectGroup::PostLoad(const PostLoadInitCommonArgs&) {
  // Must be set before the loop: GetMembers returns nothing while it is false, and no member would
  // learn of its group.
  _isPostLoaded = true;
  for (ObjectInit* member : GetMembers()) member->AssignToObjectGroup_FromObjectGroupOnly(*this);
}

std::vector<ObjectInit*> ObjectGroup::GetMembers() const {
  std::vector<ObjectInit*> members;
  if (!_isPostLoaded) return members;
  for (const Handle<InteractableObjectHolder>& holder : _baseObjects) {
    // Holders for which the resolver has no object are skipped, so the list can be shorter than
    // `_baseObjects`.
    if (ObjectInit* member = commonArgs().resolver.TryGetObjectInit(holder)) members.push_back(member);
  }
  return members;
}

std::vector<ObjectInit*> ObjectGroup::GetAllObjects(bool recursively) const {
  std::vector<ObjectInit*> objects = GetMembers();
  if (recursively) Append(objects, GetSnappedObjects(true));
  return objects;
}

// A member that is a group is replaced by what it carries, while any other stands for itself:
// members A and B, with B a group of C, give A and C. The flag decides whether nested groups are
// opened as well.
std::vector<ObjectInit*> ObjectGroup::GetSnappedObjects(bool recursively) const {
  std::vector<ObjectInit*> objects;
  for (ObjectInit* member : GetMembers()) {
    if (const IObjectGroup* group = member->GetObjectGroup()) {
      Append(objects, recursively ? group->GetAllSnappedObjects() : group->GetMembers());
    } else {
      objects.push_back(member);
    }
  }
  return objects;
}

// Unlike GetSnappedObjects, this keeps the carrying members too: A and B, with B a group of C,
// give A, B and C.
std::vector<ObjectInit*> ObjectGroup::GetMembersAndTheirLoads() const {
  const std::vector<ObjectInit*> members = GetMembers();
  std::vector<ObjectInit*> objects = members;
  for (const ObjectInit* member : members) {
    if (const IObjectGroup* group = member->GetObjectGroup()) Append(objects, group->GetAllSnappedObjects());
  }
  return objects;
}

std::vector<ObjectInit*> ObjectGroup::GetObjectsToSort() const {
  // Base sorts the members themselves. Otherwise what they carry is sorted, one level deep.
  return _objectsToSort == ObjectsToSort::Base ? GetMembers() : GetSnappedObjects(false);
}

ChainEnd ObjectGroup::maybeLastItemInASnapperChainInit() {
  // Built on the first call and kept, so all callers share one stream. An object without a snapper
  // gets a constant one that holds itself.
  if (!_chainEnd) _chainEnd = FollowSnapChainEnd(GetInit(), GetInit().GetProperty<ICustomSnapper>());
  return *_chainEnd;
}

void ObjectGroup::Sort(bool isInitial) {
  // Read from the current position and not from `_initialZ`, so a group that has moved is sorted
  // where it stands now.
  const float backFace = GetInit().sortingData().GetSortingStartPositionWorld(GetInit().position()).z;
  SortingHelpers::SortObjects(GetObjectsToSort(), backFace - SortingHelpers::kDepthPadding, _sortingType,
                              _objectInFront, isInitial);
}

float ObjectGroup::Depth(int recursionDepth) const {
  // Groups that contain each other would recurse without end. A call exactly at the limit is still
  // computed, and one beyond it adds 0.
  if (recursionDepth > kMaxRecursionDepth) {
    Log::Error("Recursion depth exceeded in ObjectGroup.Depth method. object=" + GetInit().name());
    return 0;
  }
  // The local z may be negative, and only its size counts: -2 under a load of 3 gives 5 plus the
  // padding.
  const float ownDepth = std::abs(GetInit().sortingData().GetSortingStartPositionLocal().z);
  return DepthOfLoad(recursionDepth) + ownDepth + SortingHelpers::kDepthPadding;
}

}  // namespace Vozira
