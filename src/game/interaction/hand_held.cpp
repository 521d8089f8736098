/*
 * Lets a character hold an object and let it go again. SnapToHand starts the snapping animation,
 * stores the hold, announces it and mirrors the object if that hand calls for it; TryUnsnap undoes
 * these steps from the stored hold. PlaceForSave restarts the animation as an immediate one while
 * the hold lasts. Validation applies opposite rules to gloves and to held things.
 */
#include "game/interaction/hand_held.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/scene/transform_exts.h"
#include "game/interaction/placement/hand_animations.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

// Every entry needs animations. The first one without them ends the check with a single error,
// while each blank name before that adds an error of its own.
std::vector<CustomError> ValidateHeld(std::span<const CharacterHandAnimationData> entries) {
  std::vector<CustomError> errors;
  for (const CharacterHandAnimationData& entry : entries) {
    if (entry.holdingAnimations.empty()) {
      errors.push_back({"HandHeld.holdingAnimations is null or empty!"});
      break;
    }
    for (const std::string& name : entry.holdingAnimations) {
      if (name.empty()) errors.push_back({"HandHeld Holding animation is empty!"});
    }
  }
  return errors;
}

// A glove is worn on one hand and has no holding animations. One entry can break both rules and
// then adds two errors.
std::vector<CustomError> ValidateGlove(std::span<const CharacterHandAnimationData> entries) {
  std::vector<CustomError> errors;
  for (const CharacterHandAnimationData& entry : entries) {
    if (entry.holdingHand == HoldingHand::Both) errors.push_back({"HandHeld.holdingHand cannot be of type Both!"});
    if (!entry.holdingAnimations.empty()) {
      errors.push_back({"HandHeld.holdingAnimations shouldn't have any animations!"});
    }
  }
  return errors;
}

}  // namespace

HandHeld::HandHeld() : _snappingAnimation(std::make_unique<HandSnappingAnimation>(std::make_unique<MoveAnimation>())) {}

void HandHeld::Describe(Fields& fields) {
  // Set ahead of the field, so that the object's own transform is the default.
  if (const Entity* own = fields.entity()) _snappingTransform = own->transform();
  fields.Add("_snappingTransform", _snappingTransform).NonZero();
  fields.Add("_handHeldType", _handHeldType);
  fields.Add("_specificTriggerForwarder", _specificTriggerForwarder);
  fields.Add("_characterAnimations", _characterAnimations);
  fields.Add("_snappingAnimation", _snappingAnimation).NonZero();
  fields.Add("_maybeRightHandAnimation", _maybeRightHandAnimation);
  fields.Add("_maybePickUpEmotion", _maybePickUpEmotion);
  fields.Add("_maybePickUpMood", _maybePickUpMood);
  fields.Add("_maybeNeedFlip", _maybeNeedFlip);
}

std::vector<CustomError> HandHeld::Validate() const {
  return _handHeldType == HandHeldType::Glove ? ValidateGlove(_characterAnimations)
                                              : ValidateHeld(_characterAnimations);
}

void HandHeld::PostLoad(const PostLoadInitCommonArgs&) {
  if (!isInitialized()) Log::Error(DebugPath(*_snappingTransform) + " Handheld was not initialized!");
}

// Without a specific forwarder any will do; otherwise it must be the very same object.
bool HandHeld::CanSnap(const TriggerForwarder& triggerForwarder) const {
  return !_specificTriggerForwarder || _specificTriggerForwarder == &triggerForwarder;
}

AnimationDispose HandHeld::AnimateInto(bool isLeftHand, bool isImmediately) const {
  // The left hand uses the common animation, and so does the right when it has none of its own.
  const auto& animation = !isLeftHand && _maybeRightHandAnimation ? _maybeRightHandAnimation : _snappingAnimation;
  return animation->Animate(*_snappingTransform, isLeftHand, isImmediately);
}

void HandHeld::SnapToHand(ICharacter& character, bool isLeftHand, bool isImmediately) {
  // Stored before the condition is set, so that IsSnapped() already answers for whoever reacts to
  // it.
  _hold = HandHeldSnapData{character, AnimateInto(isLeftHand, isImmediately), isLeftHand};
  _handHeldCondition.Set({true, isLeftHand, isImmediately});

  // Must be read before the mirroring below, as SetMirrored builds both the mirrored and the
  // restored scale from it.
  _originalScale = _snappingTransform->localScale();
  using enum HandHeldFlipType;
  if (_maybeNeedFlip == Some(isLeftHand ? FlipInLeftHand : FlipInRightHand)) SetMirrored(true);
}

void HandHeld::TryUnsnap() {
  if (!_hold) return;
  // A copy, so that the character and the hand stay at hand whatever the calls below do to _hold.
  const HandHeldSnapData hold = *_hold;
  hold.animationDispose();
  if (hold.character) hold.character->TryDropItem(*this);
  SetMirrored(false);
  _handHeldCondition.Set({.isLeftHand = hold.isLeftHand});
  _hold = None;
}

void HandHeld::PlaceForSave() {
  if (!_hold) return;
  _hold->animationDispose();
  // The new disposer replaces the used one, so a later TryUnsnap ends the animation that is now in
  // force.
  _hold->animationDispose = AnimateInto(_hold->isLeftHand, true);
}

void HandHeld::SetMirrored(bool isMirrored) {
  // A draggable does its own flipping, and the scale kept here is then not used.
  if (auto* draggable = GetInit().GetProperty<IDraggable>()) return draggable->ForceFlip(isMirrored);
  Vector3 scale = _originalScale;
  // Taking the absolute value first makes this a state and not a toggle: 0.8 and -0.8 both become
  // -0.8.
  if (isMirrored) scale.x = -std::abs(scale.x);
  _snappingTransform->SetLocalScale(scale);
}

}  // namespace Vozira
