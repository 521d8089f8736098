/*
 * Re-parents, copies, resets and searches transforms, going through their public getters and
 * setters alone. Both searches walk the entity tree from a root and compare entity names; one goes
 * level by level, the other branch by branch. Nothing is remembered between calls but the values
 * in a TransformCopy.
 */
#include "engine/scene/transform_exts.h"

namespace Engine {

void SetParentAdvanced(Transform& transform, Transform* parent, KeepLocal keep) {
  // Read before the move, since keeping the world pose makes SetParent rewrite the local values.
  const Vector3 scale = transform.localScale();
  const Vector3 angles = transform.localEulerAngles();
  transform.SetParent(parent, KeepPose::World);
  if (keep.rotation) transform.SetLocalEulerAngles(angles);
  if (keep.scale) transform.SetLocalScale(scale);
}

void TransformCopy::TakeCopy(const Transform& transform) {
  _position = transform.localPosition();
  _rotation = transform.localRotation();
  _scale = transform.localScale();
}

void TransformCopy::GiveCopy(Transform& transform) const {
  transform.SetLocalPosition(_position);
  transform.SetLocalRotation(_rotation);
  transform.SetLocalScale(_scale);
}

}  // namespace Engine

namespace Brimvale::Misc {

void TransformIdentity(Transform& transform) {
  transform.SetLocalPosition({});
  transform.SetLocalEulerAngles({});
  transform.SetLocalScale({1, 1, 1});
}

void SetGlobalScale(Transform& transform, Vector3 globalScale) {
  Vector3 scale{1, 1, 1};
  // With a local scale of 1, the world scale read next is what the ancestors alone contribute. A
  // wanted 6 under an inherited 2 then needs a local 3.
  transform.SetLocalScale(scale);
  const Vector3 inherited = transform.worldScale();
  for (int axis = 0; axis < Vector3::length(); ++axis) {
    if (inherited[axis] != 0) scale[axis] = globalScale[axis] / inherited[axis];
  }
  transform.SetLocalScale(scale);
}

std::vector<Transform*> GetChildTransforms(Handle<const Transform> parent) {
  if (!parent) return {};
  std::vector<Transform*> children;
  for (const Entity* child : parent->entity().children()) children.push_back(&child->transform());
  return children;
}

Transform* FindDeepChild(Transform& root, std::string_view name) {
  std::vector<Entity*> queue{&root.entity()};
  // The queue grows while it is walked, so it is read by index: appending may reallocate and would
  // break an iterator. Children go behind all entities already waiting, which is why a shallower
  // match wins over a deeper one.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const Entity& entity = *queue[next];
    if (entity.name() == name) return &entity.transform();
    std::ranges::copy(entity.children(), std::back_inserter(queue));
  }
  return nullptr;
}

Transform* FindByName(Handle<Transform> root, std::string_view name, Inactive inactive) {
  if (!root || name.empty()) return nullptr;
  if (root->entity().name() == name) return root.get();
  for (const Entity* child : root->entity().children()) {
    // An inactive child is passed over with its whole subtree. The root of the first call is
    // matched above without this test.
    if (inactive == Inactive::Skip && !child->activeInHierarchy()) continue;
    if (Transform* found = FindByName(child->transform(), name, inactive)) return found;
  }
  return nullptr;
}

}  // namespace Brimvale::Misc
