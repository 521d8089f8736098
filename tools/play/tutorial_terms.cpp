// The tutorials, which a script meets only if it asks for them.
#include <fmt/ranges.h>

#include "engine/content/content.h"
#include "engine/system/json.h"
#include "engine/system/settings_store.h"
#include "game/tutorials/overlay_cutouts.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

/// Where the tutorials' names are, under which their completions are counted.
constexpr const char* kTutorialIds = "data/tutorials.json";

void ShowTutorials(Player& player, Words&) {
  player.ShowTutorials();
  player.app().Quit();
  player.StartApp();
}

/// A step that dims the screen leaves the child something to touch only where its holes are.
Finding HolesAreInView(Player&, Words&) {
  std::vector<std::string> off;
  for (Entity* entity : AllEntities()) {
    const auto* overlay = entity->GetComponent<OverlayCutouts>();
    if (!overlay || !entity->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < overlay->count(); ++i) {
      if (!IsInView(overlay->visual(i))) off.push_back(overlay->visual(i).path());
    }
  }
  return {off.empty(), off.empty() ? "every hole in view" : fmt::format("holes out of view: {}", fmt::join(off, ", "))};
}

}  // namespace

std::vector<std::string> TutorialCounterKeys() {
  std::vector<std::string> keys;
  const Option<std::string> ids = Use<Content>().Read(kTutorialIds);
  if (!ids) return keys;
  const Json file = ParseJson(*ids, JsonComments::Allow);
  for (const auto& [name, id] : file["assets"].items()) {
    keys.push_back("totalTimesShown_" + id["_prefValName"].get<std::string>());
  }
  return keys;
}

void MarkTutorials(bool done) {
  for (const std::string& key : TutorialCounterKeys()) SettingsStore::Current().SetInt(key, done ? 1 : 0);
}

void AddTutorialTerms(Vocabulary& vocabulary) {
  vocabulary.commands.push_back(
      {"tutorials", "start again with every tutorial still to be shown; else a script begins with them done",
       ShowTutorials});
  vocabulary.facts.push_back({"holes", "every hole of a tutorial's dimming is on the screen", HolesAreInView});
}

}  // namespace Vozira::Play
