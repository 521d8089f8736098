/*
 * Checks that everything a save can refer to can be found or spawned again at load, and that
 * nothing a child can lose for good is the last of its kind. `Run` reads the scenes first, as they
 * give the bundles and object ids that later checks compare with. It then collects the spawnable
 * files and what every file makes, and checks the spawnables, the default house and the
 * destroyable things against these. `HouseMakers::Read` uses the same collecting step alone,
 * without the scenes.
 */
#include "game/flow/save_rules.h"

#include <array>
#include <set>

#include "engine/content/archive.h"
#include "engine/content/manifest.h"
#include "engine/system/json.h"
#include "game/flow/game_controller.h"
#include "game/objects/custom_interactable.h"
#include "game/objects/interactable_object_holder.h"
#include "game/save/default_house.h"

namespace Vozira {
namespace {

using namespace std::literals;

/// The fields through which something in the house makes a new thing from a template.
constexpr std::array kMakingFields{
    "_objectsToSpawn"sv,       "_spawnObject"sv,    "_objectToSpawn"sv, "_template"sv,           "_templates"sv,
    "_replacement"sv,          "_result"sv,         "_itemsToSpawn"sv,  "_autoSpawnContainer"sv, "_gardenPlantFruit"sv,
    "_gardenPlantBush"sv,      "_ticketTemplate"sv, "_photoTemplate"sv, "_stainTemplate"sv,      "_dnaPlant"sv,
    "_isStackWithItemOnTop"sv, "_dirtTemplates"sv};

/// A gift box hands out each of its templates once in a house's life: what it gave is not made again.
constexpr std::string_view kGivesOnce = "PremiumItemSpawner";

/// A template's address as the default house names it.
std::string AsFile(std::string address) {
  // Completes an address to the form in which files are listed, so that the two can be compared:
  // `toys/ball` becomes `toys/ball.json`, and a full name stays as it is.
  if (!address.ends_with(".json")) address += ".json";
  return address;
}

/// The files as they were packed, and the mistakes found in them so far.
class Inspection {
 public:
  explicit Inspection(Content& content)
      : _content(content),
        _manifest(BundleManifest::Parse(content.Read(kManifestFile).GetOrDefault()).GetOrDefault()) {}

  // Can only be called on a temporary or moved inspection, because it moves the collected set out.
  // `.spawnables` is moved before `MadeAgain` runs, since a braced list is evaluated from left to
  // right.
  HouseMakers Makers() && {
    NoteSpawnablesAndMakers();
    return {.spawnables = std::move(_spawnables), .madeAgain = MadeAgain()};
  }

  std::vector<std::string> Run() && {
    for (const std::string& file : _content.List("scenes")) {
      if (file.ends_with(".json"))
        _content.Require<Template>(file)->Inspect([&](Entity& root) { CheckScene(file, root); });
    }
    // Content without a game scene has nothing to compare with. No mistake is lost by this, as
    // `CheckScene` reports nothing before it has found a controller.
    if (_gameScene.empty()) return {};
    NoteSpawnablesAndMakers();
    for (const std::string& file : _spawnables) CheckSpawnable(file);
    CheckDefaultHouse();
    CheckWhatIsGoneForGood();
    return std::move(_mistakes);
  }

  void NoteSpawnablesAndMakers() {
    for (const std::string& file : _content.List("")) {
      if (IsSpawnable(file)) _spawnables.insert(file);
      // The default house says what stands there at the beginning. Being named there does not make
      // a thing again, so its files are not counted as makers.
      if (file.ends_with(".json") && !IsInFolder(file, DefaultHouse::kFolder)) {
        NoteWhatIsMade(*_content.Document(file), _makes[file]);
      }
    }
  }

  /// What the house makes again, by its file: what furniture or data makes, and what a thing makes that outlasts
  /// every bin or is itself made again.
  std::set<std::string> MadeAgain() {
    std::set<std::string> made;
    // Repeats until a pass adds nothing, because makers come in file order and not in the order of
    // making. If a lasting `oven` makes a destroyable `dough`, which makes `bread`, the first pass
    // skips `dough` and adds it through `oven`, the second adds `bread`, and the third ends the
    // loop. The set only grows, so this comes to an end.
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [maker, things] : _makes) {
        // A maker that can itself be lost counts only once something else makes it. Two
        // destroyable things that make only each other therefore never get in.
        if (_spawnables.contains(maker) && CanBeDestroyed(maker) && !made.contains(maker)) continue;
        // The insertion stands before `||` so that it always happens; the other way round, it
        // would be skipped once `grew` is true.
        for (const std::string& thing : things) grew = made.insert(thing).second || grew;
      }
    }
    return made;
  }

 private:
  template <class... Args>
  void Complain(std::string_view file, std::string_view problem, const Args&... args) {
    _mistakes.push_back(FormatText("{}: {}", file, FormatText(problem, args...)));
  }

  void CheckScene(const std::string& file, Entity& root) {
    // Inactive objects are searched too, as they also belong to the scene. A scene without a
    // `GameController`, such as a menu, is left alone.
    const auto* controller = root.GetComponentInChildren<GameController>(Inactive::Include);
    if (!controller) return;
    if (!_gameScene.empty())
      return Complain(file, "{} is the game scene, and a second would overwrite its save", _gameScene);
    _gameScene = file;

    const GameSceneSettings& settings = controller->gameSceneSettings();
    _requiredBundles = settings.bundlesRequired();
    const std::string& address = settings.sceneAddress().value;
    // The address must be the file's name without folder and ending: `House` belongs to
    // `scenes/House.json`.
    if (file != "scenes/" + address + ".json") Complain(file, "its settings have the address `{}`", address);
    if (!_manifest.bundleLookup.contains(address)) Complain(file, "no bundle holds `{}`", address);
    for (const auto* holder : root.GetComponentsInChildren<InteractableObjectHolder>(Inactive::Include)) {
      CheckSceneObject(*holder);
    }
  }

  void CheckSceneObject(const InteractableObjectHolder& holder) {
    const std::string path = holder.entity().path();
    const Option<StaticObjectId> id = holder.GetSource().AsSceneObjectId();
    if (!id) return Complain(_gameScene, "`{}` needs a `_sceneObjectId`", path);

    // `emplace` keeps the first object with an id, so the complaint can name both paths.
    const auto [first, isNew] = _sceneObjects.emplace(id->v, path);
    if (!isNew) Complain(_gameScene, "`{}` and `{}` have the same id, `{}`", first->second, path, id->v);
    // Only a `CustomInteractable` has the flag asked for here; for any other kind the cast gives
    // null and the check is passed over.
    const auto* custom = dynamic_cast<const CustomInteractable*>(&holder.interactableObject());
    if (custom && custom->canBeDestroyed()) {
      Complain(_gameScene, "`{}` can be destroyed, but would be back at every load: put it in the default house", path);
    }
  }

  bool IsSpawnable(const std::string& file) const {
    if (!file.ends_with(".json")) return false;
    // Being abstract is not inherited, so only the file itself can say so.
    const Json own = ParseJson(*_content.Read(file), JsonComments::Allow);
    if (!own.is_object() || own.value("abstract", false)) return false;
    // The holder is looked for in the whole document, since it may come from a file that this one
    // extends.
    const Json& whole = *_content.Document(file);
    const Json::json_pointer holder("/components/InteractableObjectHolder");
    return whole.contains(holder) && whole[holder].is_object() && !whole[holder].contains("_sceneObjectId");
  }

  // Needs `_requiredBundles` from the game scene. Being in some bundle is not enough: it must be
  // one that the scene requires.
  void CheckSpawnable(const std::string& file) {
    if (file.find('/') == std::string::npos) Complain(file, "what can be spawned must lie in a folder");
    const auto bundle = _manifest.bundleLookup.find(file);
    if (bundle == _manifest.bundleLookup.end() || std::ranges::count(_requiredBundles, bundle->second) == 0) {
      Complain(file,
               "what can be spawned must lie in one of the bundles {}; furniture has a `_sceneObjectId` or is abstract",
               JoinText(_requiredBundles));
    }
  }

  /// Notes in `made` what `value` makes again.
  void NoteWhatIsMade(const Json& value, std::set<std::string>& made) {
    if (value.is_array()) {
      for (const Json& each : value) NoteWhatIsMade(each, made);
    }
    if (!value.is_object()) return;
    const bool givesOnce = value.value("type", "") == kGivesOnce;
    for (const auto& [key, member] : value.items()) {
      // A key that is not a making field is searched further down, so a spawner is found however
      // deep it lies. Below a making field only addresses count, as one string or as strings in an
      // array.
      if (std::ranges::count(kMakingFields, key) == 0) {
        NoteWhatIsMade(member, made);
      } else if (givesOnce && key == "_objectsToSpawn") {
        // Only this field of the gift box is left out; its other making fields still count.
        continue;
      } else if (member.is_string()) {
        made.insert(AsFile(member.get<std::string>()));
      } else if (member.is_array()) {
        for (const Json& each : member) {
          if (each.is_string()) made.insert(AsFile(each.get<std::string>()));
        }
      }
    }
  }

  bool CanBeDestroyed(const std::string& file) {
    const Json* whole = _content.Document(file);
    const Json::json_pointer flag("/components/InteractableObjectHolder/_interactableObject/_canBeDestroyed");
    // A missing file or flag counts as not destroyable, so only an explicit `true` brings a thing
    // under the rule.
    return whole && whole->contains(flag) && (*whole)[flag] == true;
  }

  /// The bin, a doll or a recipe may take for good only what the house makes again: anything else must outlast them
  /// all, or a child who throws away the stove's pan has none from then on.
  void CheckWhatIsGoneForGood() {
    const std::set<std::string> madeAgain = MadeAgain();
    for (const std::string& file : _spawnables) {
      if (CanBeDestroyed(file) && !madeAgain.contains(file)) {
        Complain(file,
                 "nothing makes it again, so it must say `\"_canBeDestroyed\": false`, and the bin gives it back");
      }
    }
  }

  // Must run after the scenes and spawnables are collected, as it looks every record up in them. A
  // template may be named by many records, each for a thing of its own, but a scene object exists
  // once, so a second record for its id is a mistake.
  void CheckDefaultHouse() {
    std::set<std::string> named;
    for (const auto& record : DefaultHouse::Read(_content).records) {
      const InteractableObjectHolderRef source = record->location.GetSource();
      const std::string& name = source.address();
      if (!source.isSceneObject()) {
        if (!_spawnables.contains(name)) Complain(record->file, "`{}` is nothing that can be spawned", name);
      } else if (!_sceneObjects.contains(name)) {
        Complain(record->file, "the scene has no object with the id `{}`", name);
      } else if (!named.insert(name).second) {
        Complain(record->file, "`{}` is in the default house twice", name);
      }
    }
  }

  Content& _content;
  BundleManifest _manifest;
  // Empty until `CheckScene` meets the first scene with a controller.
  std::string _gameScene;
  std::vector<std::string> _requiredBundles;
  std::map<std::string, std::string> _sceneObjects;  ///< Entity paths by id.
  std::set<std::string> _spawnables;
  std::map<std::string, std::set<std::string>> _makes;  ///< What each file makes, by its file.
  std::vector<std::string> _mistakes;
};

}  // namespace

HouseMakers HouseMakers::Read(Content& content) { return Inspection(content).Makers(); }

bool SaveRules::Claims(std::string_view path) const { return IsInFolder(path, DefaultHouse::kFolder); }

// Each check builds a new `Inspection`, so nothing collected from earlier content carries over.
std::vector<std::string> SaveRules::Check(Content& content) const { return Inspection(content).Run(); }

}  // namespace Vozira
