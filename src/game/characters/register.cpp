/*
 * Makes the dolls' objects, save records, components, assets and exchangeable parts known to the
 * type registry. Concrete kinds are registered under their base, so a new emotion, headgear or
 * cure needs a place here too.
 */
#include "game/characters/register.h"

#include "game/characters/character.h"
#include "game/characters/character_head.h"
#include "game/characters/clothing.h"
#include "game/characters/headgear.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterCharacters(TypeRegistry& types) {
  types.Add<InteractableObjectBase, Character, Clothing, Headgear>();
  AddSaveRecords<Character::SaveData, Clothing::SaveData, Headgear::SaveData>(types);
  types.AddComponents<CharacterHead, CharacterForwarder, CharacterSortingForwarder, ClothingLibraryResolver>();
  types.AddAssets<AnimationData, ClothingLibraryAsset, CharacterDiseasesCatalog, DiseaseData>();
  types.Add<IEmotion, EmotionSimple, EmotionMultipleMouths>();
  types.Add<IHeadgear, Hat, Glasses, Earphones, Mask>();
  // DiseaseCureWithTool is only the base of the last three, so it is not listed.
  types.Add<IDiseaseCureSettings, DiseaseCureCastArm, DiseaseCureCastLeg, DiseaseCureNasalSpray, DiseaseCureTeeth,
            DiseaseCureLaser>();
  types.Add<ISerializedInteractable, CuringItem>();
}

}  // namespace Vozira
