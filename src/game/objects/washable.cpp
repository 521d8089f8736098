/*
 * Ties the clean flag to the dirt sprite and to the save record, which finds its Washable again
 * through the object's properties.
 */
#include "game/objects/washable.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/custom_interactable.h"

namespace Vozira {

void Washable::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* washable = object.GetProperty<Washable>()) washable->SetStateFromSave(*this);
}

void Washable::Describe(Fields& fields) { fields.Add("_dirtSprite", _dirtSprite).Required(); }

PropertySaveDataPtr Washable::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->isClean = _isClean;
  return record;
}

// The one place that writes the flag, so the sprite is hidden exactly when it turns true.
void Washable::SetClean(bool isClean) {
  _isClean = isClean;
  _dirtSprite->SetEnabled(!isClean);
}

}  // namespace Vozira
