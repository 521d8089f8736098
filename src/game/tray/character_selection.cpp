/*
 * Binds the content fields of a character selection tray and creates the running object that
 * serves it as a storage tray.
 */
#include "game/tray/character_selection.h"

#include "engine/content/fields.h"
#include "game/tray/character_selection_init.h"

namespace Vozira {

// Defined here, where the included header makes Init complete, as destroying the owned one needs.
CharacterSelection::CharacterSelection() = default;
CharacterSelection::~CharacterSelection() = default;

void CharacterSelection::Describe(Fields& fields) {
  fields.Add("_settings", _settings).Required();
  fields.Add("_buttonsContainer", _buttonsContainer).Required();
  fields.Add("_buttonTemplate", _buttonTemplate).Required();
  fields.Add("_background", _background).Required();
  fields.Add("_button", _button).Required();
  fields.Add("_openCloseTweenManager", _openCloseTweenManager).Required();
  _layout.Describe(fields);
  fields.Add("_itemsScale", _itemsScale).Positive();
  fields.Add("_storeAudio", _storeAudio);
}

// The tray keeps ownership of what it returns; calling this again replaces it and leaves earlier
// references dangling.
IStorageTray& CharacterSelection::Initialize(const StorageTrayArgs& args) {
  _init = std::make_unique<Init>(*this, args);
  return *_init;
}

}  // namespace Vozira
