/*
 * Runs the game's way between menu and house as a chain of tasks in one slot, `_load`. `Init` must
 * come first: it makes the loading screen and the scene switcher that all later loads use. The
 * menu gets a callback to `EnterGame` and the house one to `ReturnToMenu`, so each scene starts
 * the load that replaces it. A house that fails with its save is tried once more as the default
 * house, and if that fails too the menu comes back.
 */
#include "game/flow/zododidud_preloader.h"

#include "core/log_time_scope.h"
#include "engine/content/fields.h"
#include "engine/ui/canvas.h"
#include "game/flow/loading_screen.h"
#include "game/flow/menu_floored_controller.h"
#include "game/save/game_play_saving.h"

namespace Vozira {
namespace {

template <class T>
T& FindOnly(const Scene& scene) {
  // None and several are both errors, as the caller could not tell which one to start.
  const std::vector<T*> found = scene.FindComponents<T>();
  if (found.size() == 1) return *found.front();
  throw InvalidStateError(FormatText("The scene `{}` needs one {}.", scene.name(), ShortTypeName(typeid(T))));
}

}  // namespace

void ZododidudPreloader::Describe(Fields& fields) {
  fields.Add("_loadingScreenTemplate", _loadingScreenTemplate).Required();
  fields.Add("_menuSceneName", _menuSceneName).NonEmpty();
  fields.Add("_tutorialManager", _tutorialManager);
}

void ZododidudPreloader::Init(PreloaderArgs args) {
  _args = std::move(args);
  _loadingScreen = _loadingScreenTemplate->Instantiate(*_args.guiParent).RequireComponent<LoadingScreen>();
  MenuFlooredController::ShowGUIButtons(false);
  _args.mainScreenVisibleRx.Set(false);
  if (_tutorialManager) _tutorialManager->Initialize();
  // Needs the loading screen made above, and must exist before the load below, which reads it at
  // once.
  _sceneSwitcher.emplace(_loadingScreen, BundleCache::bundleCacheFtr());
  _load.Start(lifetime(), LoadMenuScene(false, false));
}

void ZododidudPreloader::ReturnToMenu() {
  if (!isLoading()) return _load.Start(lifetime(), LoadMenuScene(true, true));
  // The house has saved itself for this, so it must not be kept; it is left once its load is over.
  _menuRequested = true;
}

void ZododidudPreloader::EnterGame(GameSceneArgs gameSceneArgs) {
  if (!isLoading()) _load.Start(lifetime(), LoadGameOrMenu(std::move(gameSceneArgs)));
}

Task<> ZododidudPreloader::LoadMenuScene(bool enableLoadingScreen, bool forceGoToFloorSelection) {
  if (enableLoadingScreen) {
    _loadingScreen->Reset();
    _loadingScreen->SetEnabled(true);
  }
  const Handle<Scene> scene = co_await _sceneSwitcher.value().LoadScene(_menuSceneName);
  _loadingScreen->SetEnabled(false);
  FindOnly<MenuFlooredController>(*scene).Init({
      .loadGame = [this](const GameSceneArgs& place) { EnterGame(place); },
      .forceGoToFloorSelection = forceGoToFloorSelection,
      .uiCamera = _args.uiCamera,
      .tutorialManager = _tutorialManager.get(),
      .mainScreenVisibleRx = _args.mainScreenVisibleRx,
      .promoPopup = _menuVisitedOnce ? nullptr : _args.promoPopup,
  });
  // Set after the menu is initialised, so the first menu alone is handed the promo popup.
  _menuVisitedOnce = true;
}

void ZododidudPreloader::OnQuit() { GamePlaySaving::SaveUnsaved(); }

Task<> ZododidudPreloader::LoadGameOrMenu(GameSceneArgs gameSceneArgs) {
  // `ReturnToMenu` also sets this during a menu load, and such an old request must not throw the
  // player out of the house loaded now.
  _menuRequested = false;
  bool isShown = false;
  try {
    isShown = co_await LoadGameScene(gameSceneArgs);
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
  // The exchange comes first so that the request is cleared even when no house is shown. A shown
  // house stays unless the menu was requested; a failed one leads to the menu either way.
  if (!std::exchange(_menuRequested, false) && isShown) co_return;
  co_await LoadMenuScene(true, true);
}

Task<bool> ZododidudPreloader::LoadGameScene(GameSceneArgs gameSceneArgs) {
  _loadingScreen->SetEnabled(true);
  _loadingScreen->Reset();
  const SceneAddress address = gameSceneArgs.gameSceneSettings->sceneAddress();
  // Outside the `try`: if the scene itself cannot be loaded, the error goes to `LoadGameOrMenu`
  // and the save is not set aside.
  const Handle<GameController> controller = co_await LoadController(address);
  try {
    co_return co_await StartGame(controller, gameSceneArgs, HouseSource::Saved);
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
  // Half-built objects cannot be built again, so the default house gets a fresh scene.
  GamePlaySaving::SetAside();
  // The second try stands after the handler because a coroutine cannot `co_await` inside a
  // `catch`.
  const Handle<GameController> fresh = co_await LoadController(address);
  co_return co_await StartGame(fresh, gameSceneArgs, HouseSource::Default);
}

Task<Handle<GameController>> ZododidudPreloader::LoadController(SceneAddress address) {
  const LogTimeScope scope("LoadScene");
  const Handle<Scene> scene = co_await _sceneSwitcher.value().LoadScene(address);
  if (!scene) {
    throw InvalidStateError("Could not initialize game controller for scene [" + address.value +
                            "], because addressable cache loading failed.");
  }
  co_return FindOnly<GameController>(*scene);
}

Task<bool> ZododidudPreloader::StartGame(Handle<GameController> controller, const GameSceneArgs& gameSceneArgs,
                                         HouseSource source) {
  // The bundle cache can be dereferenced here because `LoadController` has already waited for it
  // and throws when it is empty.
  return controller->Init({
      .initialFloor = gameSceneArgs.floor,
      .floorPosition = gameSceneArgs.floorPosition,
      .houseSource = source,
      .loadMenu = [this] { ReturnToMenu(); },
      .uiCamera = _args.uiCamera,
      .loadingScreen = _loadingScreen,
      .tutorialManager = _tutorialManager.get(),
      .servicesUiOverlayRaycaster = _args.guiParent->GetComponent<Canvas>(),
      .bundleCache = **BundleCache::bundleCacheFtr().CurrentValue(),
  });
}

}  // namespace Vozira
