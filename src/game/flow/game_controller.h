#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/flow/game_scene_settings.h"
#include "game/interaction/touch_gate.h"
#include "game/interaction/tutorial_manager.h"
#include "game/objects/markers.h"
#include "game/objects/object_resolver.h"
#include "game/objects/particles_pool.h"
#include "game/save/loading_progress.h"
#include "game/world/object_culling_manager.h"
#include "game/world/ui_manager.h"
#include "services/assets/bundle_cache.h"

namespace Vozira {

class AudioManager;
class BurnableSettings;
class FoodSettings;
class FreezableSettings;
class InteractionsManager;

/// Which house a game scene tries first.
enum class HouseSource { Saved, Default };

/// What a game scene is started with.
struct GameControllerArgs {
  int initialFloor = 0;
  FloorPosition floorPosition;
  HouseSource houseSource = HouseSource::Saved;
  std::function<void()> loadMenu;
  Handle<Camera> uiCamera;
  Handle<ILoadingScreen> loadingScreen;
  ITutorialManager* tutorialManager = nullptr;  ///< Null in a game without tutorials.
  Handle<Canvas> servicesUiOverlayRaycaster;    ///< May be empty.
  BundleCache bundleCache;
};

/// Starts the managers of a game scene, fills it from the save, and saves it on pause, on quit and on leaving.
class GameController final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// Once. True when the loading screen has gone and the child can play; false when not even the default house could be
  /// spawned. After false or an exception the scene saves nothing, and is only good for unloading.
  Task<bool> Init(GameControllerArgs args);

  /// The old files stay when it fails, which is logged.
  void TrySave(std::string_view reason);

  /// Null until the house has been built, and again once it has been left.
  InteractionsManager* interactionManager() const { return _interactionManager; }
  const GameSceneSettings& gameSceneSettings() const { return *_gameSceneSettings; }
  FloorManager& floorManager() const { return *_floorManager; }
  CameraController& cameraController() const { return *_cameraController; }

  void OnLateUpdate() override { _onLateUpdate.Push(); }
  void OnPause(bool isPaused) override;
  void OnFocus(bool hasFocus) override;
  void OnQuit() override { TrySave("OnApplicationQuit"); }

 private:
  using Holders = std::vector<InteractableObjectHolder*>;

  void StartManagers(const GameControllerArgs& args);
  /// `isSaved` tells whether it is the player's own house from its save, or the default one.
  Option<std::vector<SpawnResult>> SpawnHouse(const GameControllerArgs& args, const Holders& initialHolders,
                                              bool& isSaved) const;
  TouchGate MakeTouchGate(const GameControllerArgs& args) const;
  void BuildObjects(const GameControllerArgs& args, std::span<const SpawnResult> spawned, const Holders& initialHolders,
                    bool isSaved);
  void StartTutorials(ITutorialManager& manager) const;
  void LeaveGame(const std::function<void()>& loadMenu);

  Handle<InteractionsManager> _interactionsManager;
  Handle<CameraController> _cameraController;
  Handle<FloorManager> _floorManager;
  Handle<AudioManager> _audioManager;
  Handle<UIManager> _uiManager;
  Handle<ParticlesPool> _particles;
  AssetRef<RecipesSO> _recipes;
  AssetRef<FoodSettings> _foodSettings;
  AssetRef<FreezableSettings> _freezableSettings;
  AssetRef<BurnableSettings> _burnableSettings;
  AssetRef<FloatersInLiquidTypeSettings> _floatersInLiquidTypeSettings;  ///< May be empty: floaters are then not drawn.
  std::vector<Handle<ITutorial>> _tutorials;
  AssetRef<GameSceneSettings> _gameSceneSettings;

  // What the managers share.
  Subject2<> _onLateUpdate;
  SortingEventHandler _sortingEventHandler;
  RxRef<bool> _characterSelectionActiveRx{false};
  RxRef<bool> _characterSelectionHoveredRx{false};
  RxRef<bool> _characterSelectionButtonEnabledRx{true};
  RxRef<bool> _floorChangeEnabledRx{true};
  RxRef<SharedSet<std::string>> _anyAsyncOpIsOngoing{SharedSet<std::string>()};
  RxRef<SharedSet<Handle<ObjectInit>>> _pickedUpObjectsRx{SharedSet<Handle<ObjectInit>>()};
  Promise<Handle<ObjectResolver>> _objectResolver;
  bool _isLoadingSave = true;
  bool _disableSortingWhenDropped = false;

  std::optional<ObjectCullingManager> _culling;
  std::optional<UIManagerInit> _uiManagerInit;
  std::optional<ParticlesPoolInit> _particlesInit;
  InteractionsManager* _interactionManager = nullptr;
  float _lastSaveAt = 0;
};

}  // namespace Vozira
