#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/validation.h"
#include "engine/tweening/tween_handle.h"
#include "game/characters/skeleton.h"
#include "game/interaction/capped_queue.h"

namespace Engine {
class Animator;
}

namespace Vozira {

/// One of a doll's animations, and the flag of the animator that plays it.
struct AnimationBoolPair {
  std::string animation;
  std::string animationBool;
  Option<LayerOrder> layerOrderOverride;

  void Describe(Fields& fields);
};

/// The animations of one layer of the animator, of which one plays at a time.
struct AnimationLayer {
  std::string layerName;
  std::vector<AnimationBoolPair> animations;

  void Describe(Fields& fields);
  /// Null when it has none of that name.
  const AnimationBoolPair* FindAnimation(std::string_view name) const;
};

/// The animations that things and seats can ask a doll for, as "Layer/Name".
class AnimationData final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const std::vector<AnimationLayer>& animationLayers() const { return _animationLayers; }
  /// Null when it has none of that name.
  const AnimationLayer* FindLayer(std::string_view name) const;

 private:
  std::vector<AnimationLayer> _animationLayers;
};

/// A doll's way to its animator: it plays animations by name, fades their layers, and swings the limbs with a drag.
class AnimationStateController final : public ICustomValidation {
 public:
  void Describe(Fields& fields);
  std::vector<CustomError> Validate() const override;
  /// `setLayerOrder` is told when an animation changes which arms are in front.
  void Initialize(std::function<void(LayerOrder)> setLayerOrder);

  // An unknown name is logged, and changes nothing.
  /// At once, the layer shows the animation in full, without fading in: for a restore.
  void PlayAnimation(std::string_view layerAndName, bool isImmediately = false) {
    SetAnimationPlayed(layerAndName, true, isImmediately);
  }
  /// It fades the whole layer out, whichever animation plays there.
  void StopAnimation(std::string_view layerAndName) { SetAnimationPlayed(layerAndName, false, false); }

  void SetIsDragged(bool isDragged);
  /// Ends at once what fades in or out, a layer or a change of state within one, as the carried pose after a finger
  /// has let go or a seat's pose, and shows the pose that it comes to: the one in which a load shows her. Whether a
  /// layer was still fading.
  bool ComeToPoseAtOnce();
  /// From 0 to 1.
  void SetLayingInBedValue(float value);
  /// Reaches out for a thing, or lowers the arm again unless it holds one. `isImmediately`, the arm is there at once.
  void PrepareHoldInHand(bool needToPrepare, bool isLeftHand, bool isImmediately = false);
  /// In place of the designer's factors from drag speed to swing.
  void SetSpecialDragMultiplier(Option<Vector2> multiplier) { _specialDragMultiplier = std::move(multiplier); }

 private:
  static constexpr std::size_t kDragSamples = 7;

  void SetAnimationPlayed(std::string_view layerAndName, bool isPlayed, bool isImmediately);
  void SetLayerEnabled(std::string_view layer, bool enabled, bool isImmediately = false);
  Task<> FollowDrag();
  void AddDragSpeed(Vector2 speed);

  AssetRef<AnimationData> _animationData;
  Handle<Animator> _characterAnimator;
  float _horizontal = 4;
  float _vertical = 4;

  std::function<void(LayerOrder)> _setLayerOrder;
  std::map<std::string, std::string, std::less<>> _playedBools;  ///< By layer.
  std::map<int, TweenHandle> _weightTweens;                      ///< By layer index.
  CappedQueue<Vector2> _dragSpeeds{kDragSamples};
  Option<Vector2> _previousPosition;
  Option<Vector2> _specialDragMultiplier;
  TaskSlot _dragLoop;
};

}  // namespace Vozira
