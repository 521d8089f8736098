#pragma once

#include "game/characters/headgear_kinds.h"
#include "game/characters/wearable.h"

namespace Vozira {

/// A hat, glasses, earphones or a mask.
class Headgear final : public Wearable, public ICustomValidation {
 public:
  using Init = class HeadgearInit;

  /// Where it is. That it is worn is in the doll's record.
  struct SaveData final : PositionedSaveData {
    SaveDataType GetDataType() const override { return SaveDataType::Headgear; }
  };

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class HeadgearInit;

  std::unique_ptr<IHeadgear> _headgearType;
  Vector2 _centerOffset{0, 0.2f};  ///< Of the head that it was drawn for, from its dragged transform.
  float _faceRadius = 0.36f;       ///< Of that head.
};

/// A piece of headgear. Unlike a garment it stays an object while it is worn.
class HeadgearInit final : public WearableInit {
 public:
  HeadgearInit(Headgear& backing, const ObjectInitArgs& args);

  HeadgearPlace place() const { return kind().place(); }
  /// Null for another kind.
  const Hat* AsHat() const { return dynamic_cast<const Hat*>(&kind()); }
  /// The mean of its width and height in the world, as factors.
  float currentScale() const;

  /// Goes under `parent`, a child of the head, without moving. That then carries it into place in `duration` seconds.
  void ApplyTo(const FaceGeometry& face, Transform& parent, float duration);
  /// Takes it back to its own size, once it is off the head.
  void UnScale();

  std::vector<ObjectInit*> GetObjectsCarriedAlong() const override { return {&GetInit()}; }
  /// Its parts.
  bool OffersFixedProperties() const override { return true; }
  SaveDataPtr CreateSaveData() const override { return CreateRecord<Headgear::SaveData>(); }

 private:
  IHeadgear& kind() const { return *_backing._headgearType; }
  void HangUnder(Transform& parent) const;
  void StopTweens();

  Headgear& _backing;
  float _originalScale;
  TweenHandle _scaleTween;
  TweenHandle _moveTween;
};

}  // namespace Vozira
