#pragma once

#include <vector>

#include "core/min_max.h"
#include "engine/async/task.h"
#include "engine/scene/handle.h"
#include "game/interaction/placement_animation.h"
#include "game/objects/sorting_data.h"

namespace Engine {
class CircleCollider;
}

namespace Vozira {

/// Puts the object into a ring, and lets it circle clockwise, top outwards, until it has drifted to the middle. It has
/// no set length and no immediate form.
class MoveSpiralAnimation final : public IAnimation {
 public:
  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool, Vector3) override;
  Vector3 GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) override;
  float duration() const override { return 0; }

  Vector2 localPosition() const { return _localPosition; }
  CircleCollider& fitInCircleCollider() const { return *_fitInCircleCollider; }
  CircleCollider& fitOutsideCircleCollider() const { return *_fitOutsideCircleCollider; }
  const Option<std::vector<float>>& maybeSnapToLayers() const { return _maybeSnapToLayers; }

 private:
  struct Run;

  static Task<> Circle(std::shared_ptr<Run> run);

  // These take and give the object's origin, measured from the middle.
  Vector2 OnClosestLayer(Vector2 origin, const SortingData& box) const;
  Vector2 InsideRing(Vector2 origin, const SortingData& box) const;

  // Of each range, `max` holds at the inner circle and `min` at the outer.
  MinMaxFloat _speedRange{0.05f, 0.1f};        ///< Turns a second.
  MinMaxFloat _inwardSpeedRange{0.05f, 0.1f};  ///< Units a second.
  Vector2 _localPosition{0, 0};                ///< The middle, in the space of the object's parent.
  Handle<CircleCollider> _fitInCircleCollider;
  Handle<CircleCollider> _fitOutsideCircleCollider;
  Option<std::vector<float>> _maybeSnapToLayers;  ///< The radii at which an object may start.
};

}  // namespace Vozira
