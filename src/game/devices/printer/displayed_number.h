#pragma once

#include <vector>

#include "engine/content/validation.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// The pictures of the digits 0 to 9, in order.
class DigitSpritePack : public ICustomValidation {
 public:
  void Describe(Fields& fields);
  std::vector<CustomError> Validate() const override;

  const std::vector<AssetRef<Sprite>>& sprites() const { return _sprites; }

 private:
  std::vector<AssetRef<Sprite>> _sprites;
};

/// Shows a number from 0 to 99 on an object, such as a ticket, in one or two digits. It keeps its number over a
/// restart.
class DisplayedNumber final : public ISerializedInteractable {
 public:
  /// The number that it was given, if any.
  struct SaveData final : ISerializedInteractableSaveData {
    Option<int> number;

    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::DisplayedNumber; }
    void Serialize(RecordFields& fields) override { fields.AddIfSome("n", number); }
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;
  };

  void Describe(Fields& fields) override;
  PropertySaveDataPtr CreateSaveData() const override;

  /// Only the last two digits show.
  void SetNumber(int number);
  Option<int> number() const { return _number; }

 private:
  Option<int> _number;
  Handle<SpriteRenderer> _singleDigit;
  Handle<SpriteRenderer> _doubleDigit1;  ///< Tens.
  Handle<SpriteRenderer> _doubleDigit2;  ///< Units.
  DigitSpritePack _digitSpriteNumbers;
};

}  // namespace Vozira
