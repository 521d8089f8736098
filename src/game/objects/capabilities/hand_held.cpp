/*
 * Names the content fields of a doll's hold animations, and turns a hand snap into text.
 */
#include "game/objects/capabilities/hand_held.h"

#include "engine/content/fields.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/object_init.h"

namespace Vozira {

void CharacterHandAnimationData::Describe(Fields& fields) {
  fields.Add("_holdingHand", holdingHand);
  fields.Add("_holdingAnimations", holdingAnimations);
}

std::string HandHeldSnapData::ToString() const {
  // The animation shows only as a fixed word, and an unset character is passed as a null pointer.
  return FormatText("SnapData(character: {}, animationDispose: AnimationDispose, isLeftHand: {})",
                    character ? &character->GetInit() : nullptr, isLeftHand);
}

}  // namespace Vozira
