/*
 * Fits a piece of headgear to a head and later takes it back to its own size. ApplyTo first hangs
 * the piece under a parent transform, with the anchor at that parent's origin, then scales and
 * moves only the parent, so the anchor lands on the right point of the face. The kind of headgear
 * supplies the anchor, the point and the factor.
 */
#include "game/characters/headgear.h"

#include "core/math_exts.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"

namespace Vozira {

void Headgear::Describe(Fields& fields) {
  Wearable::Describe(fields);
  fields.Add("_dragTransform", _drag.draggingTransform).Required();
  fields.Add("_fallDownSettings", _drag.fallSettings).Required();
  fields.Add("_headgearType", _headgearType).Required();
  fields.Add("_centerOffset", _centerOffset);
  fields.Add("_faceRadius", _faceRadius).Positive();
}

// Hat::UnScale writes resting positions back to both parts, which would shift the whole hat if one
// of them were the dragged transform. Other kinds pass unchecked.
std::vector<CustomError> Headgear::Validate() const {
  const auto* hat = dynamic_cast<const Hat*>(_headgearType.get());
  const Handle<Transform>& root = _drag.draggingTransform;
  if (!hat || (hat->frontOfHat() != root && hat->maybeBackOfHat() != root)) return {};
  return {{"Front and Back transforms should be children of the Hat"}};
}

std::unique_ptr<ObjectInit> Headgear::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<HeadgearInit>(*this, args);
}

HeadgearInit::HeadgearInit(Headgear& backing, const ObjectInitArgs& args)
    : WearableInit(backing, args), _backing(backing), _originalScale(currentScale()) {
  kind().Init();
}

float HeadgearInit::currentScale() const {
  const Vector3 scale = transform().worldScale();
  return (std::abs(scale.x) + scale.y) / 2;
}

void HeadgearInit::ApplyTo(const FaceGeometry& face, Transform& parent, float duration) {
  StopTweens();
  HangUnder(parent);

  // It has kept its size in the world, while the face is measured in the head's own units.
  const Vector2 headScale = glm::abs(Vector2(Deref(parent.parent()).worldScale()));
  const float factor = kind().GetScale(face, {currentScale(), _backing._faceRadius}, duration).GetOrElse(1);
  // Under the parent the piece has a local scale of one over the head's, which headScale cancels.
  // For a head at 2, a free piece at 1, a drawn radius of 0.36 and a face radius of 0.45, the
  // factor is 1.25 and the parent gets 2.5. The piece ends with a radius of 0.9 in the world,
  // twice 0.45.
  const Vector3 scale(Vector2(parent.localScale()) * headScale * factor, 1);
  const Vector3 position(face.centerOffset + kind().GetPosition(face), parent.localPosition().z);
  if (duration > 0) {
    _scaleTween = TweenLocalScale(parent, scale, duration).SetLink(lifetime());
    _moveTween = TweenLocalPosition(parent, position, duration).SetLink(lifetime());
  } else {
    parent.SetLocalScale(scale);
    parent.SetLocalPosition(position);
  }
}

void HeadgearInit::HangUnder(Transform& parent) const {
  Vector2 anchor = (_backing._centerOffset + kind().GetAnchor()) * currentScale();
  // On a mirrored head the anchor lies on the other side of the piece.
  if (parent.worldScale().x < 0) anchor.x = -anchor.x;
  parent.SetPosition({Vector2(_backing.dragTransform().position()) + anchor, parent.position().z});

  Transform& own = transform();
  parent.SetLocalScale(own.localScale());
  parent.SetAngle(0);
  own.SetAngle(0);
  own.SetParent(&parent);
  // Equal signs multiply to plus, so the piece faces whichever way the head does.
  own.SetLocalScale(WithX(own.localScale(), std::copysign(own.localScale().x, parent.localScale().x)));
  own.SetLocalPosition(WithZ(own.localPosition(), 0));
  parent.SetLocalAngle(0);
}

void HeadgearInit::UnScale() {
  StopTweens();
  const Vector3 ownSize(Vector2(transform().localScale()) * (_originalScale / currentScale()), 1);
  _scaleTween = TweenLocalScale(transform(), ownSize, IHeadgear::kFitSeconds);
  kind().UnScale();
}

void HeadgearInit::StopTweens() {
  _scaleTween.Kill();
  _moveTween.Kill();
}

}  // namespace Vozira
