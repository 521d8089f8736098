/*
 * Works out where each kind of headgear meets a face and how much it must grow to fit. GetAnchor
 * gives the point on the piece, GetPosition the point on the face that it is brought to, and
 * GetScale the factor, or None for a piece that keeps its size. Helmets and cupola hats use one
 * rule for both points, fed with the head they were drawn for and then with the real one. Init has
 * to run before UnScale, which returns parts to the rest that Init recorded.
 */
#include "game/characters/headgear_kinds.h"

#include "core/math_exts.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"

namespace Vozira {
namespace {

/// The point of a face that a hat of that type is held by.
Vector2 HatPoint(HatType type, const FaceGeometry& face) {
  switch (type) {
    // Halfway from the centre of the face to the bottom of the mouth: -0.44 gives -0.22.
    case HatType::Helmet: return {0, face.bottomOfMouth / 2};
    case HatType::CupolaHat: return {face.cupolaOffset, 0};
    case HatType::TopperHat: return face.topperOffset;
  }
  throw ExhaustiveMatchError(type);
}

float ScaleToFace(const FaceGeometry& face, HeadgearSize size) {
  // A face radius of 0.54 against a drawn 0.36 gives 1.5 at scale 1, and 1 once the piece stands
  // at scale 1.5, so a second fit does not grow it further.
  return face.faceRadius / (size.faceRadius * size.scale);
}

}  // namespace

void FaceGeometry::Describe(Fields& fields) {
  fields.Add("_centerOffset", centerOffset);
  fields.Add("_faceRadius", faceRadius).Positive();
  fields.Add("_cupolaRadius", cupolaRadius).Positive();
  fields.Add("_cupolaOffset", cupolaOffset);
  fields.Add("_topperOffset", topperOffset);
  fields.Add("_leftEye", leftEye);
  fields.Add("_rightEye", rightEye);
  fields.Add("_earsHeight", earsHeight);
  fields.Add("_centerOfMouth", centerOfMouth);
  fields.Add("_bottomOfMouth", bottomOfMouth);
}

void Hat::Describe(Fields& fields) {
  fields.Add("_frontOfHat", _frontOfHat).Required();
  fields.Add("_maybeBackOfHat", _maybeBackOfHat);
  fields.Add("_hatType", _hatType);
  fields.Add("_hideHair", _hideHair);
  fields.Add("_removeGlasses", _removeGlasses);
  fields.Add("_bottomOfMouth", _drawnFor.bottomOfMouth);
  fields.Add("_cupolaRadius", _drawnFor.cupolaRadius).Positive();
  fields.Add("_cupolaOffset", _drawnFor.cupolaOffset);
}

void Hat::Init() {
  _frontLocalPosition = _frontOfHat->localPosition();
  if (_maybeBackOfHat) _backLocalPosition = _maybeBackOfHat->localPosition();
}

void Hat::UnScale() {
  _frontOfHat->SetLocalPosition(_frontLocalPosition);
  if (_maybeBackOfHat) _maybeBackOfHat->SetLocalPosition(_backLocalPosition);
}

// Describe loads no topper offset into _drawnFor, so a topper hat is anchored at zero.
Vector2 Hat::GetAnchor() const { return _hatType == HatType::TopperHat ? Vector2(0) : HatPoint(_hatType, _drawnFor); }

Vector2 Hat::GetPosition(const FaceGeometry& face) const { return HatPoint(_hatType, face); }

Option<float> Hat::GetScale(const FaceGeometry& face, HeadgearSize size, float) {
  switch (_hatType) {
    case HatType::Helmet: return ScaleToFace(face, size);
    case HatType::CupolaHat: return face.cupolaRadius / (_drawnFor.cupolaRadius * size.scale);
    case HatType::TopperHat: return None;
  }
  throw ExhaustiveMatchError(_hatType);
}

void Glasses::Describe(Fields& fields) {
  fields.Add("_monocle", _monocle);
  fields.Add("_leftEye", _leftEye);
  // Two equal eyes would make the distance between them zero, and GetScale divides by it. A
  // monocle returns before that division, so it is exempt.
  fields.Add("_rightEye", _rightEye)
      .Must([this](Vector2 eye) { return _monocle || eye != _leftEye; }, "not be the left");
}

Vector2 Glasses::GetPosition(const FaceGeometry& face) const {
  if (!_monocle) return (face.leftEye + face.rightEye) / 2.f;
  return *_monocle == MonocleType::Left ? face.leftEye : face.rightEye;
}

Option<float> Glasses::GetScale(const FaceGeometry& face, HeadgearSize size, float) {
  if (_monocle) return None;
  return Distance(face.leftEye, face.rightEye) / (Distance(_leftEye, _rightEye) * size.scale);
}

void Earphones::Describe(Fields& fields) {
  fields.Add("_left", _left).Required();
  fields.Add("_right", _right).Required();
  fields.Add("_middle", _middle).Required();
  fields.Add("_middleRadius", _middleRadius).Positive();
}

void Earphones::Init() {
  _originalLeftPositionX = _left->localPosition().x;
  _originalRightPositionX = _right->localPosition().x;
  _originalMiddleScaleX = _middle->localScale().x;
}

Option<float> Earphones::GetScale(const FaceGeometry& face, HeadgearSize size, float duration) {
  // The piece as a whole keeps its size; the effect of the call is the widening that it starts.
  Widen(std::abs(face.faceRadius - size.scale * size.faceRadius), duration);
  return None;
}

void Earphones::Widen(float distance, float seconds) {
  _tween.Kill();
  // Starts from the widening now shown, so a fit that is cut short goes on without a jump.
  _tween = TweenRange(_middle->lifetime(), _widening, distance, seconds, [this](float now) { ShowWidening(now); });
}

void Earphones::ShowWidening(float distance) {
  _widening = distance;
  _left->SetLocalPosition(WithX(_left->localPosition(), _originalLeftPositionX + distance));
  _right->SetLocalPosition(WithX(_right->localPosition(), _originalRightPositionX - distance));
  // With a middle radius of 0.015 and a distance of 0.03 the band becomes three times as wide and
  // still reaches the cups, as 0.045 is 0.015 plus 0.03.
  _middle->SetLocalScale(WithX(_middle->localScale(), (1 + distance / _middleRadius) * _originalMiddleScaleX));
}

Option<float> Mask::GetScale(const FaceGeometry& face, HeadgearSize size, float) { return ScaleToFace(face, size); }

}  // namespace Vozira
