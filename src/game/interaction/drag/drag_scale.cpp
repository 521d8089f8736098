/*
 * Combines three things into one local scale: the default scale read at Initialize, a factor from
 * the strongest target, and a sign for the facing. A changed target reaches TweenTo, whose steps
 * go through Show, while Settle skips the tween and calls Show directly. Show puts the current
 * sign on x and then has the object's group sort again.
 */
#include "game/interaction/drag/drag_scale.h"

#include "core/math_exts.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/objects/capabilities/object_group.h"

namespace Vozira {

void DragScale::Describe(Fields& fields) {
  fields.Add("_flipWhenDragging", _flipWhenDragging);
  fields.Add("_invert", _invert);
  fields.Add("_directionChangeThreshold", _directionChangeThreshold);
  fields.Add("_deltaMultiplier", _deltaMultiplier);
  fields.Add("_maybeCustomFlipTransform", _maybeCustomFlipTransform);
}

void DragScale::Initialize(float tweenSeconds) {
  // Must run before a target changes the scale, or the enlarged size would be taken for the
  // object's own.
  _defaultScale = _owner.GetTransform().localScale();
  _tweenSeconds = tweenSeconds;
}

void DragScale::FaceAlong(Vector2 delta) {
  // With the defaults, a sideways step must exceed 0.15 to count, as 0.15 * 4 is 0.6; shorter ones
  // keep the present facing.
  const float move = delta.x * _deltaMultiplier;
  if (_flipWhenDragging && std::abs(move) > _directionChangeThreshold) SetFlip(move < 0);
}

void DragScale::SetFlip(bool flip) {
  if (std::exchange(_isFlipped, flip) == flip) return;
  _flipSignX = flip == _invert ? 1 : -1;
  Transform& mirrored = _maybeCustomFlipTransform ? *_maybeCustomFlipTransform : _owner.GetTransform();
  mirrored.SetLocalScale(WithX(mirrored.localScale(), std::abs(mirrored.localScale().x) * _flipSignX));
}

void DragScale::TweenTo(float factor) {
  _factor = factor;
  const Vector2 from(_owner.GetTransform().localScale());
  const Vector2 to(_defaultScale.x * std::abs(factor) * signX(), _defaultScale.y * factor);
  _tween.Kill();
  _tween = TweenRange(_owner.lifetime(), from, to, _tweenSeconds, [this](Vector2 scale) { Show(scale); });
}

void DragScale::Settle() {
  _tween.Kill();
  // No sign is needed here, since Show adds it.
  Show({_defaultScale.x * std::abs(_factor), _defaultScale.y * _factor});
}

Option<Vector3> DragScale::restingScale() const {
  // Without a running tween the transform's own scale is already the one to go by.
  if (!_tween.isActive()) return None;
  return Vector3(_defaultScale.x * std::abs(_factor) * signX(), _defaultScale.y * _factor, _defaultScale.z);
}

void DragScale::Show(Vector2 scale) const {
  // The object may have turned round since the tween began.
  _owner.GetTransform().SetLocalScale({std::abs(scale.x) * signX(), scale.y, _defaultScale.z});
  if (IObjectGroup* group = _owner.GetInit().GetObjectGroup()) group->Sort(false);
}

}  // namespace Vozira
