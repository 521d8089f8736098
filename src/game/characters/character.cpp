/*
 * Ties a character's designer data and saved record to their stored names, and creates its runtime
 * object. Describe collects the fields in groups with the help of DescribeDragging and
 * DescribeBody, while the Serialize methods handle the record in both directions. Initialize then
 * builds a CharacterInit from the described character.
 */
#include "game/characters/character.h"

#include "engine/content/fields.h"
#include "game/characters/character_init.h"
#include "game/interaction/trigger_forwarder.h"

namespace Vozira {

void CharacterHand::Describe(Fields& fields) {
  fields.Add("_forwarder", forwarder).Required();
  fields.Add("_snapParent", snapParent).Required();
}

void Character::SavedHands::Serialize(RecordFields& fields) {
  // An empty hand is left out when writing. When reading, the hand is still empty beforehand, so
  // testing it alone would skip the field each time.
  if (left || fields.isReading()) fields.AddOrDefault("LeftHand", left);
  if (right || fields.isReading()) fields.AddOrDefault("RightHand", right);
}

void Character::SaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  holderData.Serialize(fields);
  // These short keys are part of the save format: after a rename, records already written would no
  // longer match.
  fields.Add("cl", appliedClothes);
  fields.Add("hh", handHeldData);
  fields.AddOrDefault("gl", glovesData);
}

std::vector<ObjectId> Character::SaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
  // The character's own location refers to an object too, besides those that the holder data
  // names. The id is added as it stands, without a check for duplicates.
  ids.push_back(GetLocation().GetObjectId());
  return ids;
}

void Character::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  DescribeDragging(fields);
  DescribeBody(fields);
  fields.Add("_defaultUndergarments", _defaultUndergarments);
  fields.Add("_defaultClothes", _defaultClothes);
  fields.Add("_applyClothesSound", _applyClothesSound);
  _zoneEntering.Describe(fields);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_foamZoneType", _foamZoneType);
  fields.Add("_footballZoneType", _footballZoneType);
  fields.Add("_footballZoneAnimation", _footballZoneAnimation);
  fields.Add("_selfContainerType", _selfContainerType);
  fields.Add("_drinkLiquidSpeed", _drinkLiquidSpeed);
  fields.Add("_characterDiseasesController", _characterDiseasesController);
}

void Character::DescribeDragging(Fields& fields) {
  // The values go into _drag, but their names stay at the character's own level, since the same
  // Fields is passed on. Some names have a leading underscore and some do not, and content has to
  // spell them exactly so.
  fields.Add("draggingTransform", _drag.draggingTransform).Required();
  fields.Add("fallSettings", _drag.fallSettings).Required();
  fields.Add("_offsetSettings", _drag.offsetSettings).Required();
  fields.Add("_specificDraggableTriggerForwarder", _drag.specificTriggerForwarder);
  fields.Add("_fallOnSurfaceAudio", _drag.fallOnSurfaceAudio);
  fields.Add("_pickUpAudio", _drag.pickUpAudio);
  fields.Add("_scaleOnPickup", _drag.scaleOnPickUp);
  fields.Add("_specificSnapperTriggerForwarder", _specificSnapperTriggerForwarder);
  fields.Add("_snapTypes", _snapTypes);
}

void Character::DescribeBody(Fields& fields) {
  fields.Add("_characterHead", _characterHead).Required();
  fields.Add("_leftHand", _leftHand).Required();
  fields.Add("_rightHand", _rightHand).Required();
  fields.Add("_head", _head).Required();
  fields.Add("_wholeCharacter", _wholeCharacter).Required();
  fields.Add("_body", _body).Required();
  fields.Add("_stomachHoldingTransform", _stomachHoldingTransform).Required();
  fields.Add("_handHeldSizeRestriction", _handHeldSizeRestriction);
  // The skeleton is held as a value and not as a reference, so the check looks inside it for the
  // root bone.
  fields.Add("_skeleton", _skeleton).Must([](const Skeleton& rig) { return !!rig.rootBone(); }, "have a _rootBone");
  fields.Add("_animationController", _animationController).Required();
  fields.Add("_weight", _weight);
  fields.Add("_isPregnant", _isPregnant);
}

std::unique_ptr<ObjectInit> Character::Initialize(const ObjectInitArgs& args) {
  // Each call makes a new runtime object, and the caller owns it.
  return std::make_unique<CharacterInit>(*this, args);
}

// Relies on the field being Required: there is no test for an empty head.
CharacterHead& Character::characterHead() const { return *_characterHead; }

}  // namespace Vozira
