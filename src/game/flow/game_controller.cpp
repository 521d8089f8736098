/*
 * Builds a playable house from a save and writes it back. Init starts the managers, spawns the
 * saved house or else the default one, and builds its objects; the managers share the reactive
 * values and handlers that this component owns. _interactionManager is the switch for saving:
 * BuildObjects sets it last and LeaveGame clears it, so a pause or quit outside that span writes
 * nothing. A save ends the drags, settles what is moving, sorts, and only then writes, because the
 * files record things as they stand.
 */
#include "game/flow/game_controller.h"

#include "core/log_time_scope.h"
#include "engine/content/fields.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "game/flow/menu_floored_controller.h"
#include "game/food/burnable.h"
#include "game/food/food_settings.h"
#include "game/food/freezable.h"
#include "game/interaction/interactions_manager.h"
#include "game/interaction/snap/recipes.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "game/objects/temporary_parent.h"
#include "game/save/game_play_saving.h"
#include "game/save/refusal_watch.h"
#include "game/save/save_loader.h"
#include "game/world/audio_manager.h"
#include "game/world/camera_controller.h"
#include "game/world/floor_manager.h"
#include "reactive/rx_val_zip.h"
#include "services/ads/interstitial_ads_provider.h"
#include "services/contracts/dev_console.h"
#include "services/contracts/rate_and_review.h"
#include "services/popups/popup_manager.h"
#include "services/shell/gui_elements_manager.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Vozira {
namespace {

SaveFiles LoadSavedHouse() {
  const LogTimeScope scope("LoadAndSpawnSavedObjects.GamePlaySaving.Load()");
  return GamePlaySaving::Load();
}

/// A timeline that plays once on a thing itself, as the wobble of a "not now", would be saved in the turn or place it
/// has come to, and a load does not play it on: it is saved where it ends.
void FinishOwnTimelines(const ObjectInit& object) {
  // Only things that can be dragged are brought to their end here.
  if (!object.HasProperty<IDraggable>()) return;
  for (SwayTweenManagerV2* sway : object.entity().GetComponents<SwayTweenManagerV2>()) {
    // A timeline that loops forever has no end to be saved at, so it is left running.
    if (!sway->isPlaying() || sway->looping().isForever()) continue;
    TweenManager& manager = sway->manager();
    // The end depends on the direction: a timeline that runs backwards finishes at its start.
    manager.forwards ? manager.stopAndResetToEnd() : manager.stopAndResetToStart();
  }
}

/// What is saved on its way down would hang in the air at the next start, and what is away would stay on the road.
/// What flies from a maker lands first, where it shows, which may take another thing away.
void SettleForSave(const ObjectResolver& resolver) {
  // The flights are collected first and run after the walk, so that what a landing adds or removes
  // cannot change the list of objects while it is being walked.
  std::vector<std::function<void()>> flights;
  for (const ObjectInit* object : resolver.objects()) {
    if (auto flight = TemporaryParent::FinishForSaveOf(object->transform())) flights.push_back(std::move(flight));
  }
  for (const auto& flight : flights) Log::Guard(flight);
  // Before what falls is put down: what a holder was given a moment ago may push out what stands in front of it.
  for (const ObjectInit* object : resolver.objects()) {
    if (auto* holder = object->GetProperty<ICustomSnapperHolder>()) Log::Guard([&] { holder->PlaceForSave(); });
  }
  for (const ObjectInit* object : resolver.objects()) {
    // Each step has a guard of its own, so that a failure skips neither the object's other steps
    // nor the objects after it.
    Log::Guard([&] { FinishOwnTimelines(*object); });
    if (auto* draggable = object->GetProperty<IDraggable>()) Log::Guard([&] { draggable->TryCompleteFall(); });
    if (auto* traveller = object->GetProperty<ITraveller>()) Log::Guard([&] { traveller->ComeHomeForSave(); });
    if (auto* machine = object->GetProperty<IFinishesForSave>()) Log::Guard([&] { machine->FinishForSave(); });
  }
}

bool IsPopupShown() { return PopupManager::Instance()->maybeCurrentPopup().isSome(); }

}  // namespace

void GameController::Describe(Fields& fields) {
  fields.Add("_interactionsManager", _interactionsManager).Required();
  fields.Add("_cameraController", _cameraController).Required();
  fields.Add("_floorManager", _floorManager).Required();
  fields.Add("_audioManager", _audioManager).Required();
  fields.Add("_uiManager", _uiManager).Required();
  fields.Add("_particles", _particles).Required();
  // From here to _tutorials nothing is required: BuildObjects skips the Init of settings that are
  // missing.
  fields.Add("_recipes", _recipes);
  fields.Add("_foodSettings", _foodSettings);
  fields.Add("_freezableSettings", _freezableSettings);
  fields.Add("_burnableSettings", _burnableSettings);
  fields.Add("_floatersInLiquidTypeSettings", _floatersInLiquidTypeSettings);
  fields.Add("_tutorials", _tutorials);
  fields.Add("_gameSceneSettings", _gameSceneSettings).Required();
}

Task<bool> GameController::Init(GameControllerArgs args) {
  DevConsole::Instance();
  // Has to come before BuildObjects, which takes the culling manager and the UI made here out of
  // their optionals.
  StartManagers(args);

  // Nothing may wait from here until the objects are built: a holder that starts unbuilt is taken for a new thing.
  const Holders initialHolders = Runtime::Current().FindComponents<InteractableObjectHolder>(Inactive::Include);
  {
    // The watch lives over both the spawning and the building, and its scope closes before the
    // first wait.
    const RefusalWatch refusals;
    bool isSaved = false;
    const Option<std::vector<SpawnResult>> spawned = SpawnHouse(args, initialHolders, isSaved);
    // Neither house could be spawned. _interactionManager stays null, so no later TrySave writes
    // anything.
    if (!spawned) co_return false;
    BuildObjects(args, *spawned, initialHolders, isSaved);
    // Goes by the house that was asked for and not by isSaved, so it also applies after falling
    // back to the default house.
    if (args.houseSource == HouseSource::Saved) refusals.KeepTheSaveIfRefused();
  }

  // The new objects get a frame behind the loading screen before it is taken away.
  co_await WaitForNextFrame();
  args.loadingScreen->SetEnabled(false);
  // A tutorial that fails is no reason to take the house away.
  if (args.tutorialManager) Log::Guard([&] { StartTutorials(*args.tutorialManager); });
  co_return true;
}

void GameController::StartManagers(const GameControllerArgs& args) {
  IRateAndReview& rateAndReview = RateAndReview::instance();
  // The floor manager goes first, because the camera is started on the floor that it gives as the
  // current one.
  _floorManager->Initialize(args.initialFloor, rateAndReview, _cameraController->MainCamera(),
                            std::make_unique<InterstitialAdsProvider>());
  // The zipped value is true only while the character selection is both active and hovered.
  _cameraController->Initialize(
      _floorManager->floor(_floorManager->currentFloor()),
      RxValOps::Zip(_characterSelectionActiveRx, _characterSelectionHoveredRx, std::logical_and<bool>()),
      args.floorPosition);
  // Stands between the two: it is fed by the camera started above, and the UI manager below is
  // handed it.
  _culling.emplace(_onLateUpdate, _cameraController->positionRx(), _cameraController->rectSizeRx(), tracker(),
                   _isLoadingSave, _pickedUpObjectsRx);
  // The objects are not built yet, so the UI gets a future of their resolver, which BuildObjects
  // completes.
  _uiManagerInit.emplace(*_uiManager, UIManagerArgs{
                                          .floorManager = *_floorManager,
                                          .cameraController = *_cameraController,
                                          .sortingEventHandler = _sortingEventHandler,
                                          .cullingManager = *_culling,
                                          .rateAndReview = rateAndReview,
                                          .uiCamera = *args.uiCamera,
                                          .leaveGame = std::bind_front(&GameController::LeaveGame, this, args.loadMenu),
                                          .objectResolverFtr = _objectResolver.future(),
                                          .pickedUpObjectsRx = _pickedUpObjectsRx,
                                          .characterSelectionActiveRx = _characterSelectionActiveRx,
                                          .characterSelectionHoveredRx = _characterSelectionHoveredRx,
                                          .characterSelectionButtonEnabledRx = _characterSelectionButtonEnabledRx,
                                          .floorChangeEnabledRx = _floorChangeEnabledRx,
                                      });
  GuiElementsManager::Instance()->SetElementStatus("GameExit", "State", false);
  // The title's buttons stay with the title, whatever the menu's slide still did as the house loaded.
  MenuFlooredController::HideTitleButtons("Game", true);
  // Takes back the hiding above under the same key, "Game", when the tracker lets go.
  tracker().Track([] { MenuFlooredController::HideTitleButtons("Game", false); });
  _audioManager->Initialize(args.bundleCache, *_cameraController);
}

Option<std::vector<SpawnResult>> GameController::SpawnHouse(const GameControllerArgs& args,
                                                            const Holders& initialHolders, bool& isSaved) const {
  // Failures are logged here, so the caller only has to tell an empty result from a spawned house.
  const auto trySpawn = [&](const SaveFiles& files) {
    const auto result =
        SaveLoader::LoadAndSpawnSavedObjects(files, initialHolders, *args.loadingScreen,
                                             args.bundleCache.bundleManager(), _gameSceneSettings->bundlesRequired());
    for (const std::string& failure : result.LeftValue()) Log::Error(failure);
    return result.RightValue();
  };
  if (args.houseSource == HouseSource::Saved) {
    if (auto spawned = trySpawn(LoadSavedHouse())) {
      // Set on this path alone: a default house leaves it as the caller set it, even when the
      // saved one was asked for.
      isSaved = true;
      return spawned;
    }
    // Done before the default house takes over, because the next TrySave writes whichever house is
    // in play.
    GamePlaySaving::SetAside();
  }
  return trySpawn(GamePlaySaving::LoadDefaultSaves());
}

TouchGate GameController::MakeTouchGate(const GameControllerArgs& args) const {
  std::vector<Handle<Canvas>> raycasters{_uiManager->uiOverlayRaycaster()};
  const auto append = std::back_inserter(raycasters);
  for (const Handle<Floor>& floor : _floorManager->floors()) std::ranges::copy(floor->graphicRaycasters(), append);
  for (const Handle<ITutorial>& tutorial : _tutorials) std::ranges::copy(tutorial->raycasters(), append);
  // This handle may be empty, unlike the overlay's own, so it is tested before it joins the list.
  if (args.servicesUiOverlayRaycaster) raycasters.push_back(args.servicesUiOverlayRaycaster);
  // The popup test goes in as a function and the running operations as a reactive value, so the
  // gate can ask for their state later instead of being given that of this moment.
  return {std::move(raycasters), IsPopupShown, _anyAsyncOpIsOngoing};
}

void GameController::BuildObjects(const GameControllerArgs& args, std::span<const SpawnResult> spawned,
                                  const Holders& initialHolders, bool isSaved) {
  // The settings get the audio manager before the objects that are built with them.
  if (_recipes) _recipes->Init(*_audioManager);
  if (_foodSettings) _foodSettings->Init(*_audioManager);
  // Without freezable settings the objects are given null as their default freeze data.
  FreezeData* freezeData = _freezableSettings ? &_freezableSettings->freezeData() : nullptr;
  if (freezeData) freezeData->Init(*_audioManager);
  if (_burnableSettings) _burnableSettings->Init(*_audioManager);
  _interactionsManager->Initialize({
      .spawnResults = spawned,
      .sceneHolders = initialHolders,
      .floorManager = *_floorManager,
      .cameraController = *_cameraController,
      .audioManager = *_audioManager,
      .particlePool = _particlesInit.emplace(*_particles),
      .objectCullingManager = _culling.value(),
      .sortingEventHandler = _sortingEventHandler,
      .isLoadingSave = _isLoadingSave,
      .disableSortingWhenDropped = _disableSortingWhenDropped,
      .pickedUpObjectsRx = _pickedUpObjectsRx,
      .onLateUpdate = _onLateUpdate,
      .touchGate = MakeTouchGate(args),
      .isASavedHouse = isSaved,
      .storageTray = _uiManagerInit.value().characterSelection(),
      .uiManager = &_uiManagerInit.value(),
      .tutorialManager = args.tutorialManager,
      .recipes = _recipes.get(),
      .foodSettings = _foodSettings.get(),
      .defaultFreezeData = freezeData,
      .floatersInLiquidTypeSettings = _floatersInLiquidTypeSettings.get(),
      .burnableSettings = _burnableSettings.get(),
  });
  // This is what the future handed to the UI manager waits for.
  _objectResolver.Complete(_interactionsManager->resolver());
  // Set last, since TrySave takes a pointer that is not null for a finished house. If Initialize
  // throws, it stays null and nothing half built is saved.
  _interactionManager = _interactionsManager.get();
}

void GameController::StartTutorials(ITutorialManager& manager) const {
  // The manager is told of the game, with the values that it shares, before the first tutorial is
  // added.
  manager.EnteredGame({_interactionsManager->commonArgs(), _pickedUpObjectsRx, _characterSelectionActiveRx,
                       _characterSelectionButtonEnabledRx, _floorChangeEnabledRx},
                      tracker());
  for (const Handle<ITutorial>& tutorial : _tutorials) manager.Add(*tutorial);
}

void GameController::TrySave(std::string_view reason) {
  // Also reached by a quit after LeaveGame or after a failed Init; the files then stay as they
  // are.
  if (!_interactionManager) return Log::Error("Trying to save but interactionManager is null.");
  const LogTimeScope scope(FormatText("Saving... {0} lastSaveAt={1} time={2}", reason, _lastSaveAt, Time::time()),
                           true);
  // Set before the work, so it tells when the last try began, whether or not it succeeded. It is
  // read only for the log line above.
  _lastSaveAt = Time::time();
  // Whatever fails on the way, the house is saved as it is.
  Log::Guard([&] { _interactionManager->EndAllDrags(); });
  if (IStorageTray* tray = _interactionManager->commonArgs().storageTray) Log::Guard([&] { tray->LetGoOfWhatLeft(); });
  // Comes after the drags have ended, so that what was just let go is settled with the rest.
  SettleForSave(_interactionManager->resolver());
  // What settling put down, such as the stain of a food that landed, has had no frame to be sorted in.
  Log::Guard([&] { _interactionManager->SortForSave(); });
  // Making the files is inside the guard too, so a failure there does not keep LeaveGame from
  // loading the menu.
  Log::Guard([&] { GamePlaySaving::Save(_interactionManager->resolver().CreateSaveFiles()); });
}

void GameController::LeaveGame(const std::function<void()>& loadMenu) {
  // Null before the house is built and after the first leave, so a second press does not load the
  // menu twice.
  if (!_interactionManager) return;
  TrySave("LeaveGame");
  // A pause while the scene unloads must not save what is left of it.
  _interactionManager = nullptr;
  loadMenu();
}

void GameController::OnPause(bool isPaused) {
  // Only the start of a pause saves, not the return from it.
  if (isPaused) TrySave("OnApplicationPause");
}

void GameController::OnFocus(bool hasFocus) {
  // Losing the focus is only logged; saving is left to pausing, quitting and leaving.
  if (!hasFocus) Log::Info(FormatText("OnApplicationFocus {0}", hasFocus));
}

}  // namespace Vozira
