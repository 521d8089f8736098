/*
 * Keeps the count in the settings store under a key made from the tutorial's name, so assets with
 * equal names share one count.
 */
#include "game/objects/tutorial_id.h"

#include "engine/content/fields.h"
#include "engine/system/settings_store.h"

namespace Vozira {

void TutorialId::Describe(Fields& fields) { fields.Add("_prefValName", _prefValName).NonEmpty(); }

int TutorialId::timesTutorialWasShown() const { return SettingsStore::Current().GetCount(SettingsKey(_prefValName)); }

bool TutorialId::WasCompletedOnce(std::string_view prefValName) {
  return SettingsStore::Current().GetCount(SettingsKey(prefValName)) > 0;
}

// Replaces the count; CompleteTutorialOnce reads it first.
void TutorialId::SetTimesTutorialWasShown(int times) const {
  SettingsStore::Current().SetInt(SettingsKey(_prefValName), times);
}

}  // namespace Vozira
