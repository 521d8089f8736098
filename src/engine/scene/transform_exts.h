// Searching, re-parenting and restoring transforms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/entity.h"

namespace Engine {

/// "A/B/C", for messages.
inline std::string DebugPath(const Transform& transform) { return transform.entity().path(); }

/// True for any ancestor, and for the transform itself.
inline bool IsParentOf(const Transform& parent, const Transform* child) {
  return child && child->entity().IsWithin(parent.entity());
}

/// The local values that `SetParentAdvanced` keeps. The others change so that the world pose stays.
struct KeepLocal {
  bool scale = false;
  bool rotation = false;
};

void SetParentAdvanced(Transform& transform, Transform* parent, KeepLocal keep = {});

/// A transform's local placement, to be put back later.
class TransformCopy {
 public:
  void TakeCopy(const Transform& transform);
  void GiveCopy(Transform& transform) const;

 private:
  Vector3 _position;
  Quaternion _rotation;
  Vector3 _scale;
};

}  // namespace Engine

namespace Brimvale::Misc {

void TransformIdentity(Transform& transform);
/// Along an axis that an ancestor has scaled to zero, the local scale becomes 1.
void SetGlobalScale(Transform& transform, Vector3 globalScale);

/// The direct children in order; none for a missing transform.
std::vector<Transform*> GetChildTransforms(Handle<const Transform> parent);

// Both searches begin with `root` itself, and give null when nothing has the name.

/// The nearest to `root`, active or not.
Transform* FindDeepChild(Transform& root, std::string_view name);
/// The first in depth-first order.
Transform* FindByName(Handle<Transform> root, std::string_view name, Inactive inactive);

}  // namespace Brimvale::Misc
