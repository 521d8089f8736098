#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/json_fwd.h"
#include "game/actions/triggered_action.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/object_resolver.h"
#include "game/objects/particles_pool.h"
#include "game/objects/spawning.h"
#include "support/analytics_capture.h"
#include "support/game_fakes.h"
#include "support/platform_test.h"

namespace Vozira {

/// A small house made from JSON in the test, with the real rules and fake services. An error in the log that the test
/// has not taken with `log.TakeErrors()` fails it.
///
///     AddThing("cup", R"({"Weighable": {"_weight": 2}})");
///     Load({{"table", Thing(R"({"ObjectGroup": {}})", R"({"position": [3, 0]})")}});
///     ObjectInit& cup = SpawnThing("cup", {3, 1, 0});
///     Restart();
///
/// The markers A, B and C exist for every type, until the test writes that type's file itself. Action lists can hold
/// {"type": "Note", "text": "hello", "seconds": 1, "fails": false}, which waits and then adds its text to `notes()`.
/// With "waitsWhenImmediate" it waits in an immediate run as well.
class GameTest : public PlatformTest {
 public:
  /// Objects of the scene by id, each as a template's JSON.
  using SceneObjects = std::vector<std::pair<std::string, std::string>>;

  /// A template for a destroyable composable object: 1 by 1 and 0.1 deep, standing on its origin, with a box collider
  /// and a trigger forwarder. `patch` is merged over it.
  static std::string Thing(std::string_view properties = "{}", std::string_view patch = "{}");
  /// The patch that sets fields of a thing's description, such as "_sortingData".
  static std::string DescriptionPatch(std::string_view fields);
  static TemplateAddress AddressOf(std::string_view thing) { return {"things/" + std::string(thing) + ".json"}; }

  /// What the Note actions have said. An immediate run waits for nothing, and adds "!".
  static std::vector<std::string>& notes();

 protected:
  /// On files of its own, which it keeps behind the platform's faults.
  explicit GameTest(std::unique_ptr<IFileSystem> files = std::make_unique<MemoryFileSystem>());
  ~GameTest() override;
  void TearDown() override;

  void AddThing(std::string_view name, std::string_view properties = "{}", std::string_view patch = "{}");

  /// Builds the scene and its objects, restored from `save`, and post-loads them. Each entity is named after its id.
  void Load(const SceneObjects& objects = {}, const SaveFiles& save = {});
  /// Saves to text, unloads the scene, and loads it again from that text.
  void Restart();
  /// The same, once `edit` has changed the record of the object with this id (of the scene, or spawned) in the text.
  void RestartWithRecord(std::string_view id, const std::function<void(Json&)>& edit);
  void Unload();

  /// Throws when the spawn fails.
  ObjectInit& SpawnThing(std::string_view name, Vector3 position = {0, 0, 0});
  /// The scene object with that id, or else the first object of that thing. Throws when there is neither.
  ObjectInit& Object(std::string_view name) const;
  std::vector<ObjectInit*> Things(std::string_view name) const { return resolver().GetObjectsFrom(AddressOf(name)); }

  template <class T>
  T& PropertyOf(std::string_view name) const {
    return Deref(Object(name).GetProperty<T>());
  }

  ObjectResolver& resolver() const { return *_resolver; }
  const PostLoadInitCommonArgs& commonArgs() const { return resolver().commonArgs(); }
  Scene& scene() const { return *_scene; }
  /// Carries the scene's managers. It is older than every object, and so goes after them.
  Entity& managers() const { return *_managers; }

  // A fixture that wants a real service overrides one of these and puts it in.
  virtual InteractableObjectInitParameters InitParameters();
  virtual GameSceneServices SceneServices();
  /// Makes the registry, post-loads, and keeps the objects updated. What it makes must last until the scene has gone,
  /// which `KeepForScene` sees to.
  virtual ObjectResolver& StartRules(std::span<const SpawnResult> spawnResults,
                                     std::span<InteractableObjectHolder* const> sceneHolders);

  template <class T>
  T& KeepForScene(std::unique_ptr<T> object) {
    T& kept = *object;
    _keptForScene.emplace_back(std::move(object));
    return kept;
  }

  AnalyticsCapture analytics;
  FakeAudio audio;
  FakeCamera camera;
  FakeFloors floors;
  FakeCulling culling;
  FakeTray tray;
  FakeTutorial tutorial;
  FakeTriggerConsumer contacts;
  SortingEventHandler sortingEvents;
  bool isLoadingSave = true;
  bool disableSortingWhenDropped = false;
  /// The fields of the scene's ParticlesPool.
  std::string particlesPoolFields = "{}";

 private:
  Entity& BuildScene(const SceneObjects& objects);

  SceneObjects _sceneObjects;
  Handle<Scene> _scene;
  Handle<Entity> _managers;
  Handle<ObjectResolver> _resolver;
  ParticlesPoolInit* _particles = nullptr;
  std::vector<std::shared_ptr<void>> _keptForScene;
};

}  // namespace Vozira
