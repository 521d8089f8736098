#pragma once

#include "game/interaction/placement/simple_animations.h"
#include "game/objects/sorting_data.h"

namespace Engine {
class Collider;
}

namespace Vozira {

/// Moves the object just far enough to lie inside an area, and may shrink it to fit. One that is too wide is centred,
/// and one that is too tall stands on the bottom.
class MoveToFitColliderAnimation final : public EasedAnimation {
 public:
  /// Which of the object's extents must come to fit. It always keeps its proportions.
  enum class ScaleDownToFitInOptions { None = 0, ScaleX = 1, ScaleY = 2, ScaleBoth = 3 };

  void Describe(Fields& fields) override;
  /// The move starts in the next frame, when the area has come to rest.
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) override;
  /// Where the latest run ends. Only before the first one is it worked out for this object.
  Vector3 GetFinalPosition(Vector3, Vector3 snapOffset, Transform& transform) override;
  Option<Bounds> AreaKeptWithin() const override { return area(); }
  bool ShrinksToFit() const override {
    return _maybeScaleDownToFitIn && *_maybeScaleDownToFitIn != ScaleDownToFitInOptions::None;
  }

 private:
  struct Run;

  static Task<> GlideNextFrame(Handle<MoveToFitColliderAnimation> animation, std::shared_ptr<Run> run);

  Bounds area() const;
  /// The world position nearest to `position` at which an object with that box lies inside.
  Vector3 FitPosition(Vector2 position, const SortingData& box) const;
  Vector2 FitScale(const Transform& transform) const;
  void Glide(Run& run);

  Handle<Collider> _fitCollider;
  Option<ScaleDownToFitInOptions> _maybeScaleDownToFitIn;

  Handle<Entity> _owner;  ///< The entity whose content this is part of.
  Option<Vector3> _finishPosition;
};

}  // namespace Vozira
