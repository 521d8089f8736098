/*
 * The part of an object that a character's hand takes hold of. Settings read through Describe say
 * how it snaps, which animations and expressions go with it and in which hand it is mirrored. The
 * current hold is kept beside them and published as a condition, and it lasts from SnapToHand to
 * TryUnsnap.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/content/validation.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/condition_records.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// Lets a doll hold its object, or wear it on a hand. It saves nothing: the doll remembers what it holds.
class HandHeld final : public ISerializedInteractable, public IHandHeld, public ICustomValidation {
 public:
  /// The hand in which the object is mirrored.
  enum class HandHeldFlipType { FlipInLeftHand = 0, FlipInRightHand = 1 };

  HandHeld();

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  Transform& GetSnapTransform() const override { return *_snappingTransform; }
  HandHeldType handHeldType() const override { return _handHeldType; }
  std::span<const CharacterHandAnimationData> GetHoldAnimations() const override { return _characterAnimations; }
  Option<ExpressionType> TryGetExpression() const override { return _maybePickUpEmotion; }
  Option<ExpressionType> TryGetMood() const override { return _maybePickUpMood; }
  IRxVal<HandHeldCondition> handHeldCondition() const { return _handHeldCondition; }

  bool CanSnap(const TriggerForwarder& triggerForwarder) const override;
  /// It does not end an earlier hold.
  void SnapToHand(ICharacter& character, bool isLeftHand, bool isImmediately) override;
  void TryUnsnap() override;
  Option<HandHeldSnapData> IsSnapped() const override { return _hold; }
  void PlaceForSave() override;

 private:
  void SetMirrored(bool isMirrored);
  AnimationDispose AnimateInto(bool isLeftHand, bool isImmediately) const;

  Handle<Transform> _snappingTransform;
  HandHeldType _handHeldType = HandHeldType::HandHeld;
  // When set, CanSnap accepts this forwarder alone.
  Handle<TriggerForwarder> _specificTriggerForwarder;
  std::vector<CharacterHandAnimationData> _characterAnimations;
  std::unique_ptr<IHandSnappingAnimation> _snappingAnimation;
  // Stands in for _snappingAnimation in the right hand; may be empty.
  std::unique_ptr<IHandSnappingAnimation> _maybeRightHandAnimation;
  Option<ExpressionType> _maybePickUpEmotion = ExpressionType::Positive;
  Option<ExpressionType> _maybePickUpMood;
  // None leaves the object unmirrored in either hand.
  Option<HandHeldFlipType> _maybeNeedFlip;

  RxRef<HandHeldCondition> _handHeldCondition;
  // None while nothing holds the object. It carries the disposer of the running animation, which
  // must be called before the hold is dropped or its animation replaced.
  Option<HandHeldSnapData> _hold;
  // The local scale at the latest snap, to which unsnapping returns an object without a draggable.
  Vector3 _originalScale{1, 1, 1};
};

}  // namespace Vozira
