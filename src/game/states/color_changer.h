#pragma once

#include <vector>

#include "engine/content/validation.h"
#include "engine/tweening/tween_handle.h"
#include "game/objects/serialized_interactable.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vozira {

/// Can be given a colour.
class IColorChanging : public virtual IProperty {
 public:
  virtual void ApplyColor(Color color) = 0;
};

/// Tints some of its object's sprites, all alike, and remembers the tint.
class ColorChanger final : public ISerializedInteractable, public IColorChanging, public ICustomValidation {
 public:
  /// A colour for each sprite.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::ColorChanger; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    std::vector<Color> colors;
  };

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;

  /// Fades from wherever an earlier fade has got to.
  void ApplyColor(Color color) override;

  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record);

 private:
  void Tint(Color color) const;

  std::vector<Handle<SpriteRenderer>> _sprites;
  float _changeColorDuration = 0;  ///< Seconds.
  TweenHandle _tweener;
};

}  // namespace Vozira
