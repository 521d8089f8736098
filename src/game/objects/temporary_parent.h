#pragma once

#include <functional>
#include <utility>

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

  /// How what waits under it is let go at once, where a load could not take up again its way from there, as a flight
  /// from a maker: a save has it done first, so that it is saved where it lands and not on its way.
  void SetFinishForSave(std::function<void()> finish) { _finishForSave = std::move(finish); }
  /// Of the temporary parent above it, none where there is none.
  static std::function<void()> FinishForSaveOf(const Transform& child) {
    const auto* parent = child.parent() ? child.parent()->entity().GetComponent<TemporaryParent>() : nullptr;
    return parent ? parent->_finishForSave : nullptr;
  }

 private:
  std::function<void()> _finishForSave;
};

}  // namespace Vozira
