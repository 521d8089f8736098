/*
 * Translates requests such as "Layer/Name" into the flags, layer weights and floats of a doll's
 * animator. SetAnimationPlayed finds the pair in the animation data, records in _playedBools which
 * flag holds the layer, and leaves the weight to SetLayerEnabled, which keeps one tween per layer
 * index. Dragging runs a loop beside this that feeds averaged speeds to two floats. Initialize has
 * to come first, because animations may report a change of layer order.
 */
#include "game/characters/animation_state_controller.h"

#include <array>
#include <ranges>

#include "core/log.h"
#include "core/random.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"

namespace Vozira {
namespace {

constexpr std::string_view kDraggingLayer = "Dragging";
constexpr std::string_view kLeftArmLayer = "LeftArm";
constexpr std::string_view kRightArmLayer = "RightArm";
constexpr std::string_view kDragHorizontal = "DragHorizontal";
constexpr std::string_view kDragVertical = "DragVertical";
constexpr std::string_view kLayingInBed = "LayMovingBedFloat";

/// From no weight to full weight.
constexpr float kLayerFadeSeconds = 0.25f;

// A linear search through a pointer to the name member. The first match wins, and the result
// points into the vector, so it holds only until that changes.
template <class Item>
const Item* FindNamed(const std::vector<Item>& items, std::string Item::* nameOf, std::string_view name) {
  const auto found = std::ranges::find(items, name, nameOf);
  return found == items.end() ? nullptr : &*found;
}

}  // namespace

void AnimationBoolPair::Describe(Fields& fields) {
  fields.Add("_animation", animation).NonEmpty();
  fields.Add("_animationBool", animationBool).NonEmpty();
  fields.Add("_layerOrderOverride", layerOrderOverride);
}

void AnimationLayer::Describe(Fields& fields) {
  fields.Add("_layerName", layerName).NonEmpty();
  fields.Add("_animations", animations);
}

const AnimationBoolPair* AnimationLayer::FindAnimation(std::string_view name) const {
  return FindNamed(animations, &AnimationBoolPair::animation, name);
}

void AnimationData::Describe(Fields& fields) { fields.Add("_animationLayers", _animationLayers); }

const AnimationLayer* AnimationData::FindLayer(std::string_view name) const {
  return FindNamed(_animationLayers, &AnimationLayer::layerName, name);
}

void AnimationStateController::Describe(Fields& fields) {
  fields.Add("_animationData", _animationData).Required();
  fields.Add("_characterAnimator", _characterAnimator).Required();
  fields.Add("_horizontal", _horizontal);
  fields.Add("_vertical", _vertical);
}

std::vector<CustomError> AnimationStateController::Validate() const {
  std::vector<CustomError> errors;
  // Both are used below without a further test; the Required fields report their absence.
  if (!_animationData || !_characterAnimator) return errors;
  // Playing uses layer indices without checking them, so a name that the animator lacks has to
  // come to light here.
  const auto needLayer = [&](std::string_view name) {
    if (_characterAnimator->LayerIndex(name) < 0) errors.push_back({FormatText("The animator has no layer {}.", name)});
  };
  const auto needParameter = [&](std::string_view name) {
    if (!_characterAnimator->FindParameter(name))
      errors.push_back({FormatText("The animator has no parameter {}.", name)});
  };
  std::ranges::for_each(std::array{kDraggingLayer, kLeftArmLayer, kRightArmLayer}, needLayer);
  std::ranges::for_each(std::array{kDragHorizontal, kDragVertical, kLayingInBed}, needParameter);
  for (const AnimationLayer& layer : _animationData->animationLayers()) {
    needLayer(layer.layerName);
    std::ranges::for_each(layer.animations, needParameter, &AnimationBoolPair::animationBool);
  }
  return errors;
}

void AnimationStateController::Initialize(std::function<void(LayerOrder)> setLayerOrder) {
  // Calling an empty std::function throws, so this must be set before an animation with a layer
  // order override is played or stopped.
  _setLayerOrder = std::move(setLayerOrder);
  _characterAnimator->SetKeepsStateWhileInactive(true);
  // Or all dolls would breathe in step.
  _characterAnimator->SetNormalizedTime(Random::Value());
}

void AnimationStateController::SetAnimationPlayed(std::string_view layerAndName, bool isPlayed, bool isImmediately) {
  // For "LeftArm/Wave" the slash is at 7, which gives the layer "LeftArm" and the name "Wave".
  // Without a slash, the whole text is taken as the layer and the pair stays null, so the call is
  // logged and ends.
  const std::size_t slash = layerAndName.find('/');
  const AnimationLayer* layer = _animationData->FindLayer(layerAndName.substr(0, slash));
  if (!layer) return Log::Error(FormatText("Couldn't find layer for \"{}\"", layerAndName));
  const AnimationBoolPair* pair =
      slash == layerAndName.npos ? nullptr : layer->FindAnimation(layerAndName.substr(slash + 1));
  if (!pair) return Log::Error(FormatText("Couldn't find animation for \"{}\"", layerAndName));

  if (isPlayed) {
    std::string& played = _playedBools[layer->layerName];
    // One flag at a time holds a layer, so the previous one is cleared first. When the same
    // animation is asked for again, its flag is set anew further down.
    if (!played.empty()) _characterAnimator->SetBool(played, false);
    played = pair->animationBool;
    SetLayerEnabled(layer->layerName, true, isImmediately);
  } else if (_playedBools.erase(layer->layerName) > 0) {
    // Reached only if an animation was recorded for the layer. A stop without one leaves the
    // weight alone, so it does not lower an arm that PrepareHoldInHand has raised.
    SetLayerEnabled(layer->layerName, false, isImmediately);
  }
  _characterAnimator->SetBool(pair->animationBool, isPlayed);
  // Comes after the flag is set, so that the change of state which the flag causes is skipped too.
  if (isImmediately) _characterAnimator->SkipFades(_characterAnimator->LayerIndex(layer->layerName));
  // Stopping such an animation goes back to BodyInFront, not to the order before it. Pairs without
  // an override leave the order as it is.
  if (pair->layerOrderOverride) _setLayerOrder(isPlayed ? *pair->layerOrderOverride : LayerOrder::BodyInFront);
}

void AnimationStateController::SetLayerEnabled(std::string_view layer, bool enabled, bool isImmediately) {
  Animator& animator = *_characterAnimator;
  const int index = animator.LayerIndex(layer);
  const float from = animator.layerWeight(index);
  const float to = enabled ? 1 : 0;
  TweenHandle& tween = _weightTweens[index];
  // An older fade would go on writing to the same weight, even over a value that was set at once.
  tween.Kill();
  if (isImmediately) return animator.SetLayerWeight(index, to);
  // The time shrinks with the distance left: from 0.6 to 1 takes 0.4 * 0.25 = 0.1 seconds. The
  // callback holds the animator by reference, which is why the tween is bound to its lifetime.
  tween = TweenRange(animator.lifetime(), from, to, std::abs(to - from) * kLayerFadeSeconds,
                     [&animator, index](float weight) { animator.SetLayerWeight(index, weight); });
}

void AnimationStateController::SetIsDragged(bool isDragged) {
  SetLayerEnabled(kDraggingLayer, isDragged);
  // Cancelled in either case, so a repeated start does not leave two loops feeding samples.
  _dragLoop.Cancel();
  if (isDragged) _dragLoop.Start(_characterAnimator->lifetime(), FollowDrag());
}

bool AnimationStateController::ComeToPoseAtOnce() {
  bool wasFading = false;
  for (TweenHandle& tween : _weightTweens | std::views::values) {
    // Asked before Complete, which ends the tween. Only weight fades count towards the answer, not
    // changes of state within a layer.
    wasFading = wasFading || tween.isActive();
    tween.Complete();
  }
  Animator& animator = *_characterAnimator;
  const auto skipFades = [&animator](std::string_view layer) {
    // A layer that the animator lacks is passed over here.
    if (const int index = animator.LayerIndex(layer); index >= 0) animator.SkipFades(index);
  };
  std::ranges::for_each(std::array{kDraggingLayer, kLeftArmLayer, kRightArmLayer}, skipFades);
  std::ranges::for_each(_animationData->animationLayers(), skipFades, &AnimationLayer::layerName);
  return wasFading;
}

Task<> AnimationStateController::FollowDrag() {
  for (;; co_await Yield(Phase::EndOfFrame)) {
    const Vector2 position(_characterAnimator->transform().position());
    // With no earlier position the step is zero, so the first sample does not jump.
    const Vector2 step = position - _previousPosition.GetOrElse(position);
    _previousPosition = position;
    // Speed here is distance per frame times a factor. With the default factor of 4, a step of 0.1
    // gives 0.4, and one of 0.5 gives 2 and is clamped to 1.
    AddDragSpeed(glm::clamp(step * _specialDragMultiplier.GetOrElse(Vector2(_horizontal, _vertical)), -1.f, 1.f));
  }
}

void AnimationStateController::AddDragSpeed(Vector2 speed) {
  _dragSpeeds.Add(speed);
  // The mean smooths out jerks: a single 1 among six zeros moves the float to only about 0.14.
  const Vector2 mean = _dragSpeeds.Mean();
  _characterAnimator->SetFloat(kDragHorizontal, mean.x);
  _characterAnimator->SetFloat(kDragVertical, mean.y);
}

void AnimationStateController::SetLayingInBedValue(float value) {
  _characterAnimator->SetFloat(kLayingInBed, std::clamp(value, 0.f, 1.f));
}

void AnimationStateController::PrepareHoldInHand(bool needToPrepare, bool isLeftHand, bool isImmediately) {
  const std::string_view layer = isLeftHand ? kLeftArmLayer : kRightArmLayer;
  // An animation recorded on the arm's layer still needs its weight, so the arm is not lowered
  // under it. Raising has no such condition.
  if (!needToPrepare && _playedBools.contains(layer)) return;
  SetLayerEnabled(layer, needToPrepare, isImmediately);
  if (isImmediately) _characterAnimator->SkipFades(_characterAnimator->LayerIndex(layer));
}

}  // namespace Vozira
