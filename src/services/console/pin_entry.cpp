/*
 * Collects digits from the keypad until there are as many as the PIN has, then closes and runs the
 * callback if they match. Show must come first, as it sets the PIN and the callback and drops
 * earlier input.
 */
#include "services/console/pin_entry.h"

#include "engine/content/fields.h"

namespace Brimvale {

void PinEntry::Describe(Fields& fields) {
  ConsoleScreen::Describe(fields);
  fields.Add("_keys", _keys).Required();
  fields.Add("_progress", _progress).Required();
}

void PinEntry::OnCreate() {
  ConsoleScreen::OnCreate();
  for (Entity* key : _keys->children()) {
    const std::string digit = key->name();
    key->GetComponentInChildren<Text>(Inactive::Include)->SetText(digit);
    key->RequireComponent<Button>().onClick().Subscribe(tracker(), [this, digit] { Type(digit); });
  }
}

void PinEntry::Show(std::string requiredPin, std::function<void()> onCorrect) {
  _requiredPin = std::move(requiredPin);
  _onCorrect = std::move(onCorrect);
  _typed.clear();
  _progress->SetText("");
  entity().SetActive(true);
}

void PinEntry::Type(const std::string& digit) {
  _typed += digit;
  _progress->SetText(std::string(_typed.size(), '*'));
  if (_typed.size() < _requiredPin.size()) return;
  // Closes before comparing, so a wrong PIN ends the try too, and a screen opened by the callback
  // comes up after this one was told to close.
  Close();
  if (_typed == _requiredPin) _onCorrect();
}

}  // namespace Brimvale
