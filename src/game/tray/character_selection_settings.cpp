#include "game/tray/character_selection_settings.h"

#include "engine/content/fields.h"

namespace Vozira {

void TabData::Describe(Fields& fields) {
  fields.Add("_id", id.id).Required();
  fields.Add("_icon", icon).Required();
  fields.Add("_background", background).Required();
}

void CharacterSelectionData::Describe(Fields& fields) {
  fields.Add("_showTabs", showTabs);
  fields.Add("_tabs", tabs);
}

void CharacterSelectionSettings::Describe(Fields& fields) { fields.Add("_data", data).Required(); }

}  // namespace Vozira
