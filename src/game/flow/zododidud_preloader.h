#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/scene_switcher.h"
#include "services/contracts/menu_popups.h"

namespace Vozira {

/// What the services hand over to the game.
struct PreloaderArgs {
  Handle<Camera> uiCamera;
  Handle<Entity> guiParent;
  IRxRef<bool> mainScreenVisibleRx;
  Handle<IPromoPopup> promoPopup;  ///< Empty when there is none.
};

/// Leads from the menu into the house and back, for the whole run. A request that comes while a load runs is ignored,
/// but for the way back to the menu while the house loads, which is taken once it has loaded.
class ZododidudPreloader final : public Component {
 public:
  void Describe(Fields& fields) override;
  /// Starts loading the menu.
  void Init(PreloaderArgs args);

  /// Behind the loading screen, and straight to the floor selection.
  void ReturnToMenu();
  /// Comes back to the menu if there is no house to show.
  void EnterGame(GameSceneArgs gameSceneArgs);

  bool isLoading() const { return _load.isRunning(); }

  /// A house that a save could not write is tried again, also when the menu is shown and no house saves itself.
  void OnQuit() override;

 private:
  Task<> LoadMenuScene(bool enableLoadingScreen, bool forceGoToFloorSelection);
  Task<> LoadGameOrMenu(GameSceneArgs gameSceneArgs);
  Task<bool> LoadGameScene(GameSceneArgs gameSceneArgs);
  Task<Handle<GameController>> LoadController(SceneAddress address);
  Task<bool> StartGame(Handle<GameController> controller, const GameSceneArgs& gameSceneArgs, HouseSource source);

  AssetRef<Template> _loadingScreenTemplate;
  std::string _menuSceneName;
  std::unique_ptr<ITutorialManager> _tutorialManager;  ///< Null in a game without tutorials.

  PreloaderArgs _args;
  Handle<LoadingScreen> _loadingScreen;
  std::optional<SceneSwitcher> _sceneSwitcher;
  bool _menuVisitedOnce = false;
  bool _menuRequested = false;  ///< While the house loads.
  TaskSlot _load;
};

}  // namespace Vozira
