#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/validation.h"
#include "game/interaction/placement_animation.h"

namespace Vozira {

/// Placement animations that run together. With those nested in it, it may hold each kind only once.
class AnimationContainerData final : public Asset, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;

  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) const;
  /// Of the longest; 0 when there is none.
  float duration() const;

 private:
  /// `names` are those of the kinds and assets that have been met on the way here.
  Option<CustomError> ValidateAll(std::vector<std::string> names) const;

  std::vector<std::unique_ptr<IAnimation>> _animations;
};

/// Runs the animations of an asset. Wherever they go, it reports the place itself as their end.
class AnimationContainer final : public IAnimation {
 public:
  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) override;
  Vector3 GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) override;
  float duration() const override { return _data->duration(); }

  const AssetRef<AnimationContainerData>& GetAnimationData() const { return _data; }

 private:
  AssetRef<AnimationContainerData> _data;
};

}  // namespace Vozira
