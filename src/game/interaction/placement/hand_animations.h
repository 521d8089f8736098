// The ways into a doll's hand.
#pragma once

#include <memory>

#include "game/interaction/placement_animation.h"

namespace Vozira {

/// The same animation for either hand.
class HandSnappingAnimation final : public IHandSnappingAnimation {
 public:
  HandSnappingAnimation() = default;
  explicit HandSnappingAnimation(std::unique_ptr<IAnimation> animation) : _animation(std::move(animation)) {}

  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isLeftHand, bool isImmediately) override;

 private:
  std::unique_ptr<IAnimation> _animation;
};

/// An animation for each hand.
class TwoHandAnimation final : public IHandSnappingAnimation {
 public:
  void Describe(Fields& fields) override;
  AnimationDispose Animate(Transform& transform, bool isLeftHand, bool isImmediately) override;

 private:
  std::unique_ptr<IAnimation> _leftHand;
  std::unique_ptr<IAnimation> _rightHand;
};

}  // namespace Vozira
