#pragma once

#include "engine/scene/component.h"
#include "engine/scene/entity.h"

namespace Vozira {

/// Marks a parent that no record names, such as a dispenser's spawn point. A load does not put objects back under it,
/// so they are saved with their world position.
class TemporaryParent final : public Component {
 public:
  /// Makes `child` a child of `parent`, where it stands.
  static void Adopt(Transform& parent, Transform& child) {
    if (!parent.entity().GetComponent<TemporaryParent>()) parent.entity().AddComponent<TemporaryParent>();
    child.SetParent(&parent);
  }

  static bool IsAbove(const Transform& child) {
    return child.parent() && child.parent()->entity().GetComponent<TemporaryParent>();
  }
};

}  // namespace Vozira
