#include "game/objects/tutorial_id.h"

#include "engine/content/fields.h"
#include "engine/system/settings_store.h"

namespace Vozira {

void TutorialId::Describe(Fields& fields) { fields.Add("_prefValName", _prefValName).NonEmpty(); }

int TutorialId::timesTutorialWasShown() const { return SettingsStore::Current().GetCount(settingsKey()); }

void TutorialId::SetTimesTutorialWasShown(int times) const { SettingsStore::Current().SetInt(settingsKey(), times); }

}  // namespace Vozira
