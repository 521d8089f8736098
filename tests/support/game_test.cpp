/*
 * Implements the fixture that runs the game's object rules on small scenes written as JSON,
 * together with the fake services it needs. Load clears the previous scene, builds a new one,
 * pairs save records with object holders and starts the rules; Restart saves, passes the save
 * through text and loads again. Notes and fakes record what happened, for tests to compare.
 * Objects kept for a scene are released in Unload, after the scene itself, because its components
 * refer to them.
 */
#include "support/game_test.h"

#include "core/app_local.h"
#include "core/random.h"
#include "engine/animation/register.h"
#include "engine/async/waits.h"
#include "engine/audio/register.h"
#include "engine/content/fields.h"
#include "engine/particles/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/system/json.h"
#include "engine/tweening/register.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/register_rules.h"
#include "support/loose_bundles.h"

namespace Vozira {
namespace {

// The collider is raised by half its height, so the object's origin is at the middle of its bottom
// edge: it covers x from -0.5 to 0.5 and y from 0 to 1.
constexpr std::string_view kThing = R"({"components": {
  "BoxCollider": {"size": [1, 1], "offset": [0, 0.5]},
  "TriggerForwarder": {},
  "InteractableObjectHolder": {"_interactableObject": {
    "type": "CustomInteractable", "_canBeDestroyed": true,
    "_sortingData": {"_size": [1, 1, 0.1], "_centerOffset": [0, 0.5, 0]}}}}})";

/// Where the save loader leaves an object until its record is applied.
constexpr Vector3 kParkingPlace{10000, 10000, 0};

/// What the Note actions have said.
struct Notes {
  std::vector<std::string> texts;
};

/// An action that shows when it ran.
class Note final : public TriggeredAction {
 public:
  // The base describes its own fields first, so a Note also accepts the settings common to
  // triggered actions.
  void Describe(Fields& fields) override {
    TriggeredAction::Describe(fields);
    fields.Add("text", _text);
    fields.Add("seconds", _seconds);
    fields.Add("fails", _fails);
    fields.Add("waitsWhenImmediate", _waitsWhenImmediate);
  }

 private:
  // Waits, then fails or writes its text, so a failing note leaves nothing behind in the list. An
  // immediate run skips the wait unless waitsWhenImmediate is set, and is marked with "!":
  // "freeze" becomes "freeze!".
  Task<> PlayAction(ActionRun run) override {
    if (_seconds > 0 && (!run.isImmediate || _waitsWhenImmediate)) co_await Delay(_seconds);
    if (_fails) throw Exception(_text);
    GameTest::notes().push_back(run.isImmediate ? _text + "!" : _text);
  }

  std::string _text;
  float _seconds = 0;
  bool _fails = false;
  bool _waitsWhenImmediate = false;
};

/// Runs the registry's two loops.
class ObjectUpdates final : public Component {
 public:
  // Keeps a plain reference, so the resolver must outlive this component; Unload sees to that
  // order.
  explicit ObjectUpdates(ObjectResolver& resolver) : _resolver(resolver) {}

  void OnUpdate() override { _resolver.Update(); }
  void OnFixedUpdate() override { _resolver.FixedUpdate(); }

 private:
  ObjectResolver& _resolver;
};

/// A sound that only writes down what it is told.
class FakeSound final : public IAudioTrackControl {
 public:
  // Writes into the list of the FakeAudio that made it, so the sound must not be used after that
  // object is gone.
  FakeSound(std::vector<std::string>& played, std::string clip) : _played(played), _clip(std::move(clip)) {}

  void PlayOnce() override { _played.push_back(_clip); }
  void PlayLoop() override { _played.push_back("loop " + _clip); }
  void PauseAudio() override { _played.push_back("pause " + _clip); }
  void StopAudio() override { _played.push_back("stop " + _clip); }
  Task<> WaitUntilSilent() override { return {}; }
  void Dispose() override {}

 private:
  std::vector<std::string>& _played;
  std::string _clip;
};

Json Parse(std::string_view text) { return ParseJson(text, JsonComments::Allow); }

// Results follow the order of the save's records. A record for a spawned object gets a new
// instance at the parking place; one for a scene object gets the holder with the same source.
std::vector<SpawnResult> PairWithHolders(const SaveFiles& save, std::span<InteractableObjectHolder* const> holders) {
  std::vector<SpawnResult> results;
  for (const SaveDataPtr& record : save.all()) {
    const InteractableObjectHolderRef source = record->GetLocation().GetSource();
    if (!source.isSceneObject()) {
      Entity& instance = Instantiate(source.address(), {.position = kParkingPlace});
      results.push_back({record, instance.RequireComponent<InteractableObjectHolder>()});
    } else if (const auto holder = std::ranges::find(holders, source, &InteractableObjectHolder::GetSource);
               holder != holders.end()) {
      results.push_back({record, *holder});
    }
  }
  return results;
}

}  // namespace

std::shared_ptr<IAudioTrackControl> FakeAudio::CreateAudio(Transform&, const AudioContainer& container,
                                                           const AudioOverrides&) {
  ++createdCount;
  return std::make_shared<FakeSound>(played, container.sound().address().v);
}

// Empties the floors first, so a second load does not add its groups to those of the load before.
void FakeFloors::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  for (FloorSorting& floor : floors) floor = {};
  for (ObjectGroup* group : ObjectGroup::FindSortingGroups(commonArgs.resolver)) {
    // The height is rounded to the nearest storey and clamped: with two floors y = 7 belongs to
    // floor 1, but with the single default floor it ends up on floor 0.
    SortingOf(GetFloorByPosition(group->GetInit().position().y)).parentSortingGroups.emplace_back(*group);
  }
}

void FakeTutorial::OnItemTouch(ObjectInit& object) { events.push_back("touch " + object.GetObjectName()); }

void FakeTutorial::OnItemSnapped(ICustomSnapper& snapper, ICustomSnapperHolder& holder) {
  events.push_back("snap " + snapper.GetInit().GetObjectName() + " " + holder.GetInit().GetObjectName());
}

void FakeTriggerConsumer::TriggerEvent(const Trigger& trigger, bool triggerEnter) {
  events.push_back(FormatText("{} {} {}", triggerEnter ? "enter" : "exit", trigger.object1.init->GetObjectName(),
                              trigger.object2.init->GetObjectName()));
}

std::string GameTest::Thing(std::string_view properties, std::string_view patch) {
  Json thing = Parse(kThing);
  // The properties are put in as a whole and the patch is merged last, so a patch can still alter
  // them. By the rules of JSON merge patch, objects merge, arrays are replaced and null removes a
  // member.
  thing["components"]["InteractableObjectHolder"]["_interactableObject"]["_properties"] = Parse(properties);
  thing.merge_patch(Parse(patch));
  return WriteJson(thing);
}

// Wraps the fields in the path down to the object's description, ready to be the patch argument of
// Thing.
std::string GameTest::DescriptionPatch(std::string_view fields) {
  return R"({"components": {"InteractableObjectHolder": {"_interactableObject": )" + std::string(fields) + "}}}";
}

// Reached without a fixture at hand, because Note actions are created from content and have no
// link to the test.
std::vector<std::string>& GameTest::notes() { return AppLocal<Notes>().texts; }

GameTest::GameTest(std::unique_ptr<IFileSystem> files) : PlatformTest(std::move(files)) {
  // Spawned things take random ids, and of two at one height the id decides which is drawn in front: the same test
  // must draw the same ids every run, as a played script does from its seed.
  Random::Seed(1);
  LooseBundles::Install();
  for (const auto add : {RegisterPhysics, RegisterTweening, RegisterAudio, RegisterRender, RegisterAnimation,
                         RegisterParticles, RegisterRules}) {
    add(types());
  }
  AddActions<Note>(types());
  // Each marker type gets one file with the assets A, B and C, the names that test content uses
  // for surfaces, snaps and the like.
  for (const std::string type : {"SnapType", "SurfaceType", "ZoneTypeObject", "LiquidType", "LiquidContainerType",
                                 "FloatersInLiquidType", "HologramType", "ManyVariantsType", "CharacterSnapType"}) {
    AddFile("data/markers/" + type + ".json", R"({"type": ")" + type + R"(", "assets": {"A": {}, "B": {}, "C": {}}})");
  }
}

GameTest::~GameTest() = default;

void GameTest::TearDown() {
  // Unloads before looking at the log, so errors raised while the scene is taken down count too. A
  // test that expects errors has to take them out of the log itself.
  Unload();
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

void GameTest::AddThing(std::string_view name, std::string_view properties, std::string_view patch) {
  AddFile(AddressOf(name).v, Thing(properties, patch));
}

void GameTest::Load(const SceneObjects& objects, const SaveFiles& save) {
  Unload();
  _sceneObjects = objects;
  // Set before the rules start, since InitParameters passes it on to the objects being loaded;
  // StartRules clears it again.
  isLoadingSave = true;
  // Inactive holders are included, or the record of a switched-off object would find no partner.
  const auto holders = BuildScene(objects).GetComponentsInChildren<InteractableObjectHolder>(Inactive::Include);
  _resolver = StartRules(PairWithHolders(save, holders), holders);
}

Entity& GameTest::BuildScene(const SceneObjects& objects) {
  _scene = runtime.CreateScene("House");
  // The scene is made active before the managers, camera and objects are created, so that they
  // belong to it and go away with it.
  runtime.SetActiveScene(scene());
  _managers = Build(R"({"components": {"ParticlesPool": )" + particlesPoolFields + "}}");
  _particles = &KeepForScene(std::make_unique<ParticlesPoolInit>(_managers->RequireComponent<ParticlesPool>()));
  camera.camera = Entity::Create("Camera").AddComponent<Camera>();
  camera.transform().SetPosition(camera.position.value());

  Json children = Json::object();
  for (const auto& [id, text] : objects) {
    Json& child = children[id] = Parse(text);
    // A child that extends a template may get its holder from there, so it is given an id even
    // when its own text shows no holder. emplace leaves an id that the text already sets.
    const bool hasHolder = child.contains("components") && child["components"].contains("InteractableObjectHolder");
    if (hasHolder || child.contains("extends")) {
      child["components"]["InteractableObjectHolder"].emplace("_sceneObjectId", id);
    }
  }
  return Build(WriteJson({{"name", "House"}, {"children", children}}));
}

InteractableObjectInitParameters GameTest::InitParameters() {
  return {contacts, audio, *_particles, isLoadingSave, culling, camera, &tutorial};
}

GameSceneServices GameTest::SceneServices() {
  return {scene(), floors, sortingEvents, disableSortingWhenDropped, nullptr, &tray};
}

// The order counts: the resolver finishes its own loading before the floors look for sorting
// groups through it, and culling hears of the end last. The update component is added after all
// that, so no frame runs on a half-loaded scene.
ObjectResolver& GameTest::StartRules(std::span<const SpawnResult> spawnResults,
                                     std::span<InteractableObjectHolder* const> sceneHolders) {
  auto& resolver = KeepForScene(ObjectResolver::Create(spawnResults, sceneHolders, InitParameters(), SceneServices()));
  resolver.PostLoad();
  resolver.commonArgs().floorManager.PostLoad(resolver.commonArgs());
  // Parameters built from here on describe newly made objects and not loaded ones.
  isLoadingSave = false;
  resolver.commonArgs().cullingManager.AfterLoad();
  managers().AddComponent<ObjectUpdates>(resolver);
  return resolver;
}

void GameTest::Restart() {
  const SaveFiles files = resolver().CreateSaveFiles();
  // Going through text means that the new scene gets just what the save format holds, with no
  // state carried over in memory.
  const auto throughText = [](const SaveFile& file) { return SaveFile::ReadFromJson(file.WriteToJson()); };
  // Load assigns its argument to _sceneObjects, so it is given a copy and not the member itself.
  Load(SceneObjects(_sceneObjects), {throughText(files.mainSave), throughText(files.characterSelection)});
}

void GameTest::RestartWithRecord(std::string_view id, const std::function<void(Json&)>& edit) {
  const SaveFiles files = resolver().CreateSaveFiles();
  Json main = ParseJson(files.mainSave.WriteToJson());
  // Looks the record up by the id in its location. Without a match it throws before the running
  // scene is touched.
  const auto record =
      std::ranges::find_if(main["saveDatas"], [&](const Json& each) { return each["loc"]["id"] == id; });
  if (record == main["saveDatas"].end()) throw MissingKeyError(id);
  edit(*record);
  const SaveFile edited = SaveFile::ReadFromJson(WriteJson(main), "Save_Global.dat");
  Load(SceneObjects(_sceneObjects), {edited, SaveFile::ReadFromJson(files.characterSelection.WriteToJson())});
}

void GameTest::Unload() {
  // Makes a first Load and a repeated Unload harmless.
  if (!_scene) return;
  _scene->Unload();
  // One frame lets the unloading take effect before the kept objects go. They are then released
  // last made first, since the resolver was created with a reference to the earlier particles
  // object.
  Step();
  while (!_keptForScene.empty()) _keptForScene.pop_back();
  // Fresh event sources drop the subscriptions of the old scene, and the cleared sets held raw
  // pointers to its objects.
  sortingEvents = {};
  floors.changes = {};
  culling.registered.clear();
  tray.items.clear();
}

ObjectInit& GameTest::SpawnThing(std::string_view name, Vector3 position) {
  ObjectInit* object = Spawning::Spawn(position, AddressOf(name), resolver());
  // A failed spawn yields null and leaves its reason in the log, so the logged errors become the
  // exception's text.
  if (!object) throw Exception(JoinText(log.errors(), "\n"));
  return *object;
}

ObjectInit& GameTest::Object(std::string_view name) const {
  // An object placed in the scene under this id comes before spawned ones of that name; among
  // several spawned ones the first is returned.
  if (ObjectInit* placed = resolver().TryGetObjectById(StaticObjectId{std::string(name)})) return *placed;
  const std::vector<ObjectInit*> spawned = Things(name);
  if (spawned.empty()) throw MissingKeyError(name);
  return *spawned.front();
}

}  // namespace Vozira
