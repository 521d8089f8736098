/*
 * Holds one flag that washing, dirtying and loading all change through SetClean, so the dirt
 * sprite follows whichever way it came. SaveData carries the flag out through CreateSaveData and
 * back in through ApplyTo.
 */
#pragma once

#include "game/objects/capabilities/traits.h"
#include "game/objects/serialized_interactable.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vozira {

/// Shows dirt on its object until that is washed.
class Washable final : public ISerializedInteractable, public IWashable {
 public:
  /// Whether it was clean.
  struct SaveData final : ISerializedInteractableSaveData {
    bool isClean = false;

    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Washable; }
    // This key is part of the save format: under another one, flags in existing saves would not be
    // found.
    void Serialize(RecordFields& fields) override { fields.Add("cln", isClean); }
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;
  };

  void Describe(Fields& fields) override;
  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& saveData) { SetClean(saveData.isClean); }

  bool IsClean() const override { return _isClean; }
  void MakeClean() override { SetClean(true); }
  void MakeDirty() override { SetClean(false); }

 private:
  void SetClean(bool isClean);

  Handle<SpriteRenderer> _dirtSprite;
  // A new object starts dirty.
  bool _isClean = false;
};

}  // namespace Vozira
