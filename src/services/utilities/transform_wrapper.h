#pragma once

#include "engine/scene/entity.h"
#include "engine/tweening/tween.h"

namespace Brimvale {

/// A transform as a value that can be compared and hashed. The transform's own members are behind `->`.
struct TransformWrapper {
  TransformWrapper(Transform& wrapped) : transform(wrapped) {}

  Transform* operator->() const { return &*transform; }
  const std::string& name() const { return transform->entity().name(); }
  std::string debugPath() const { return transform->entity().path(); }
  bool activeSelf() const { return transform->entity().activeSelf(); }
  void SetActive(bool active) const { transform->entity().SetActive(active); }

  /// Moves it in the world; with `snapping`, from one whole-number position to the next.
  TweenHandle GlideMove(Vector3 endValue, float duration, bool snapping) const {
    return TweenValue(
        transform->lifetime(), [moved = transform] { return moved->position(); },
        [moved = transform, snapping](Vector3 at) { moved->SetPosition(snapping ? glm::roundEven(at) : at); }, endValue,
        duration);
  }

  std::size_t Hash() const { return transform ? transform.Hash() : 0; }
  bool operator==(const TransformWrapper&) const = default;

  Handle<Transform> transform;
};

}  // namespace Brimvale
