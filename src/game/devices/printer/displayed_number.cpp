/*
 * Shows the last two digits of a number with sprites and carries the whole number through a save.
 * A restored number goes through the same setter as a new one, which stores it and then picks the
 * renderers and sprites.
 */
#include "game/devices/printer/displayed_number.h"

#include "engine/content/fields.h"
#include "game/objects/custom_interactable.h"
#include "game/save/record_fields.h"

namespace Vozira {
namespace {

constexpr int kShownRange = 100;
constexpr int kDigits = 10;

}  // namespace

void DigitSpritePack::Describe(Fields& fields) { fields.Add("_sprites", _sprites); }

std::vector<CustomError> DigitSpritePack::Validate() const {
  if (_sprites.size() == kDigits) return {};
  return {{.error = "This component should contain 10 digits from 0 to 9"}};
}

void DisplayedNumber::Describe(Fields& fields) {
  fields.Add("_singleDigit", _singleDigit).Required();
  fields.Add("_doubleDigit1", _doubleDigit1).Required();
  fields.Add("_doubleDigit2", _doubleDigit2).Required();
  fields.Add("_digitSpriteNumbers", _digitSpriteNumbers);
}

void DisplayedNumber::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  auto* display = object.GetProperty<DisplayedNumber>();
  if (!display || !number) return;
  // The remainder of a negative number is negative too, so -5 would ask for the sprite at index
  // -5.
  if (*number < 0) throw SaveFormatError(FormatText("A displayed number cannot be {}.", *number));
  display->SetNumber(*number);
}

PropertySaveDataPtr DisplayedNumber::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->number = _number;
  return record;
}

void DisplayedNumber::SetNumber(int number) {
  _number = number;
  // 142 shows as 4 and 2, but 207 leaves 7 and uses the single renderer, with no zero in front.
  const int shown = number % kShownRange;
  const auto& digits = _digitSpriteNumbers.sprites();
  const bool isDouble = shown >= kDigits;
  _singleDigit->entity().SetActive(!isDouble);
  _doubleDigit1->entity().SetActive(isDouble);
  _doubleDigit2->entity().SetActive(isDouble);
  if (isDouble) {
    _doubleDigit1->SetSprite(At(digits, shown / kDigits));
    _doubleDigit2->SetSprite(At(digits, shown % kDigits));
  } else {
    _singleDigit->SetSprite(At(digits, shown));
  }
}

}  // namespace Vozira
