// The kinds of headgear, and how each meets a face.
#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tween_handle.h"

namespace Engine {
class Fields;
}

namespace Vozira {

/// The measurements of a head, in its own units. All but the first are taken from its centre.
struct FaceGeometry {
  Vector2 centerOffset{0, 0.2f};
  float faceRadius = 0.36f;
  float cupolaRadius = 0.36f;  ///< Of the dome of the skull.
  float cupolaOffset = 0;      ///< Along x.
  Vector2 topperOffset{0, 0.1f};
  Vector2 leftEye{0.18f, -0.12f};
  Vector2 rightEye{-0.18f, -0.12f};
  float earsHeight = -0.19f;
  float centerOfMouth = -0.36f;
  float bottomOfMouth = -0.44f;

  void Describe(Fields& fields);
};

/// A head wears one piece in each of these.
enum class HeadgearPlace { Glasses, Hat, Earphones, Mask };

/// The size of a piece that is about to be fitted.
struct HeadgearSize {
  float scale = 1;
  float faceRadius = 0;  ///< That it was drawn for.
};

/// A kind of headgear. Fitting brings its anchor to the matching point of the face.
class IHeadgear {
 public:
  /// How long a piece takes to fit itself, and to go back to its own size.
  static constexpr float kFitSeconds = 0.2f;

  virtual ~IHeadgear() = default;

  virtual void Describe(Fields&) {}
  /// Remembers how its parts rest.
  virtual void Init() {}
  /// Puts them back.
  virtual void UnScale() {}

  virtual HeadgearPlace place() const = 0;
  /// In its own units, from the centre of the head that it was drawn for.
  virtual Vector2 GetAnchor() const { return {0, 0}; }
  /// From the centre of the face.
  virtual Vector2 GetPosition(const FaceGeometry& face) const = 0;
  /// The factor by which it grows; None when it keeps its size. It may move its own parts in `duration` seconds.
  virtual Option<float> GetScale(const FaceGeometry& face, HeadgearSize size, float duration) = 0;
};

/// How a hat sits: around the face, on the dome of the skull, or perched on top at its own size.
enum class HatType { Helmet = 0, CupolaHat = 1, TopperHat = 2 };

/// Its back is drawn behind the head, and its front before it.
class Hat final : public IHeadgear {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void UnScale() override;

  HeadgearPlace place() const override { return HeadgearPlace::Hat; }
  Vector2 GetAnchor() const override;
  Vector2 GetPosition(const FaceGeometry& face) const override;
  Option<float> GetScale(const FaceGeometry& face, HeadgearSize size, float duration) override;

  const Handle<Transform>& frontOfHat() const { return _frontOfHat; }
  const Handle<Transform>& maybeBackOfHat() const { return _maybeBackOfHat; }
  bool hideHair() const { return _hideHair; }
  bool removeGlasses() const { return _removeGlasses; }

 private:
  Handle<Transform> _frontOfHat;
  Handle<Transform> _maybeBackOfHat;
  HatType _hatType = HatType::Helmet;
  bool _hideHair = false;
  bool _removeGlasses = false;
  FaceGeometry _drawnFor;  ///< Of which it gives the dome and the bottom of the mouth.

  Vector3 _frontLocalPosition{0, 0, 0};
  Vector3 _backLocalPosition{0, 0, 0};
};

/// The eye that a monocle is worn on.
enum class MonocleType { Right = 0, Left = 1 };

/// Glasses, or a monocle, whose lens is then its right eye.
class Glasses final : public IHeadgear {
 public:
  void Describe(Fields& fields) override;

  HeadgearPlace place() const override { return HeadgearPlace::Glasses; }
  Vector2 GetAnchor() const override { return _monocle ? _rightEye : (_leftEye + _rightEye) / 2.f; }
  Vector2 GetPosition(const FaceGeometry& face) const override;
  Option<float> GetScale(const FaceGeometry& face, HeadgearSize size, float duration) override;

 private:
  Option<MonocleType> _monocle;
  Vector2 _leftEye{0.18f, 0};
  Vector2 _rightEye{-0.18f, 0};
};

/// Their cups move apart and their band stretches, while they keep their size.
class Earphones final : public IHeadgear {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void UnScale() override { Widen(0, kFitSeconds); }

  HeadgearPlace place() const override { return HeadgearPlace::Earphones; }
  Vector2 GetPosition(const FaceGeometry& face) const override { return {0, face.earsHeight}; }
  Option<float> GetScale(const FaceGeometry& face, HeadgearSize size, float duration) override;

 private:
  void Widen(float distance, float seconds);
  void ShowWidening(float distance);

  Handle<Transform> _left;
  Handle<Transform> _right;
  Handle<Transform> _middle;
  float _middleRadius = 0.015f;

  float _originalLeftPositionX = 0;
  float _originalRightPositionX = 0;
  float _originalMiddleScaleX = 1;
  float _widening = 0;  ///< How far each cup is from its rest.
  TweenHandle _tween;
};

/// It sits on the mouth.
class Mask final : public IHeadgear {
 public:
  HeadgearPlace place() const override { return HeadgearPlace::Mask; }
  Vector2 GetPosition(const FaceGeometry& face) const override { return {0, face.centerOfMouth}; }
  Option<float> GetScale(const FaceGeometry& face, HeadgearSize size, float duration) override;
};

}  // namespace Vozira
