// Every way in which the game makes a thing during play, and what keeps each from making things without end. A month
// of a child's play must leave the house, and its save, no fuller than a day's. And every way in which it takes a thing
// away that may not be destroyed, and where that thing is kept, since nothing that no maker makes may go for good.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

/// Each file that makes things, with how many places in it do, and what bounds them.
const std::map<std::string, std::pair<int, std::string>> kMakers{
    {"game/actions/spawn_actions.cpp",
     {1, "the spawn actions keep at most eight of a template in the house, or as few as one says"}},
    {"game/actions/holder_actions.cpp",
     {1, "spawning into a holder, as the magic hat does, keeps eight of a template"}},
    {"game/actions/replace_actions.cpp",
     {1, "a replacement takes the place of the one it replaces, and keeps eight of its template, as hatching does"}},
    {"game/devices/dispensers/object_spawner.cpp", {1, "a dispenser has eight of what it made out at once"}},
    {"game/devices/printer/holder_spawning.cpp",
     {1, "the printer keeps eight of its template in the house; the gift box hands out each of its list once"}},
    {"game/devices/camera/photo_camera.cpp", {1, "the camera keeps its limit of photos, taking back a loose one"}},
    {"game/devices/lab/black_hole.cpp", {1, "each spawner of a black hole keeps its object limit"}},
    {"game/devices/lab/dna_editor.cpp", {1, "the DNA editor has as many plants out as it has lights"}},
    {"game/interaction/snap/recipes.cpp",
     {1, "a recipe makes one thing of the two that it takes, while eight of it are about"}},
    {"game/interaction/snap/stacking.cpp", {1, "a stack's top is made while eight of it are about, else left off"}},
    {"game/characters/character_init_clothes.cpp", {1, "a garment taken off is the one that was put on, and went"}},
    {"game/food/food_settings.cpp", {1, "a stain is made while eight of its template are about"}},
    {"game/household/dirt_controller.cpp", {1, "dirt comes at free points of its own only"}},
    {"game/states/timed_surface.cpp", {1, "a showcase fills its own points, with what cannot be taken off"}},
    {"game/liquids/liquid_machine.cpp", {1, "a machine's new glass comes while eight of it are about"}},
    {"game/garden/garden_zone.cpp", {1, "a bed grows one plant from each seed, out of a bag that empties"}},
    {"game/garden/garden_plant.cpp", {1, "a plant grows its fruit while eight of it are about"}},
};

/// Each file that takes away by force what may not be destroyed, with how many places in it do, and what keeps the
/// thing. What may be destroyed goes only where the house makes it again, which the content's rules see to.
const std::map<std::string, std::pair<int, std::string>> kForcedDestroyers{
    {"game/characters/character_init_clothes.cpp",
     {1, "a garment put on is kept in the doll's record, and taken off again for what covers it"}},
    {"game/garden/garden_seed_bag.cpp",
     {1, "a bag with a limit of seeds goes once it is empty, so only a bag that a maker makes again has one"}},
    {"game/actions/replace_actions.cpp",
     {1, "a destroy action forces only where it is told to, in a thing that a maker makes again"}},
    {"game/interaction/landing_search.cpp",
     {1, "what a maker has just made, and finds no place in sight to come down, goes back to it at once"}},
    {"game/actions/spawn_actions.cpp",
     {1, "what a maker sends on its way while the view leaves its storey goes back to it, unseen, at its landing"}},
    {"game/food/food.cpp",
     {1, "a stain just made where it would not show goes at once, and a food's fall makes it again"}},
};

/// A call that makes an object: of the spawning service, or of a template's reference that spawns.
const std::regex kMaking(R"((Spawning::Spawn|\.Spawn)\((?!\)))");
/// A destroy that does not ask whether the thing may be destroyed.
const std::regex kForcing(R"(forceDestroy = )");

/// How many times each file of the game matches `pattern`, leaving out the spawning service itself.
std::map<std::string, int> Find(const std::regex& pattern) {
  const std::filesystem::path root = ZIBO_SOURCES;
  std::map<std::string, int> found;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = file.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string name = file.path().lexically_relative(root).generic_string();
    // The service itself, and what stands for it.
    if (name == "game/objects/spawning.h" || name == "game/objects/spawning.cpp") continue;
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      auto begin = std::sregex_iterator(line.begin(), line.end(), pattern);
      found[name] += static_cast<int>(std::distance(begin, std::sregex_iterator()));
    }
    if (found[name] == 0) found.erase(name);
  }
  return found;
}

/// Each file found is listed with as many places as it has, and each listed file is found.
void ExpectListed(const std::map<std::string, int>& found,
                  const std::map<std::string, std::pair<int, std::string>>& listed, std::string_view what) {
  for (const auto& [name, count] : found) {
    const auto entry = listed.find(name);
    if (entry == listed.end()) {
      ADD_FAILURE() << name << " " << what << ", " << count << " times: list it here, and why";
    } else {
      EXPECT_EQ(count, entry->second.first) << name << " " << what << " in a place that is not listed";
    }
  }
  for (const auto& [name, entry] : listed) {
    EXPECT_TRUE(found.contains(name)) << name << " no longer " << what << " (" << entry.second << ")";
  }
}

TEST(MakersTest, EveryWayOfMakingAThingIsListedWithItsBound) { ExpectListed(Find(kMaking), kMakers, "makes things"); }

TEST(MakersTest, EveryWayOfTakingAwayByForceIsListedWithWhereTheThingIsKept) {
  ExpectListed(Find(kForcing), kForcedDestroyers, "takes things away by force");
}

}  // namespace
