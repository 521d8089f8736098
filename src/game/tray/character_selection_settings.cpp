#include "game/tray/character_selection_settings.h"

#include <set>

#include "engine/content/fields.h"

namespace Vozira {

void TabData::Describe(Fields& fields) {
  fields.Add("_id", id.id).Required();
  fields.Add("_icon", icon).Required();
  fields.Add("_background", background).Required();
}

void CharacterSelectionData::Describe(Fields& fields) {
  fields.Add("_showTabs", showTabs);
  // A save names a tab by its id, so two tabs with one id would share the objects saved in them.
  const auto haveOwnIds = [](const std::vector<TabData>& all) {
    std::set<std::string_view> ids;
    return std::ranges::all_of(all, [&](const TabData& tab) { return ids.insert(tab.id.id).second; });
  };
  fields.Add("_tabs", tabs).Must(haveOwnIds, "have an id each");
}

void CharacterSelectionSettings::Describe(Fields& fields) { fields.Add("_data", data).Required(); }

}  // namespace Vozira
