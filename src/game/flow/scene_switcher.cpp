/*
 * Swaps the game's active scene for another and moves the loading screen's goal along. `LoadScene`
 * first unloads the old scene and waits until it is gone, then loads the next one from the
 * resources or from a bundle, depending on which side of the source is set. The active scene and
 * its origin stay in the object between calls, as the next unload needs both.
 */
#include "game/flow/scene_switcher.h"

#include "core/log_time_scope.h"
#include "engine/async/task_bridges.h"
#include "game/flow/loading_screen.h"
#include "services/shell/splash_screen.h"

namespace Vozira {
namespace {

constexpr float kUnloadingProgress = 0.1f;
constexpr float kUnloadedProgress = 0.15f;
constexpr float kLoadingProgress = 0.3f;

Task<Handle<Scene>> LoadFromResources(std::string name) {
  const LogTimeScope scope("LoadScene.SceneManager.LoadSceneAsync");
  co_await Yield();
  co_return Engine::LoadScene("scenes/" + name);
}

}  // namespace

Task<Handle<Scene>> SceneSwitcher::LoadScene(SceneSource scene) {
  SplashScreen::Instance()->FadeOutSplash([] {});
  if (_activeScene) co_await UnloadActiveScene();
  _loadingScreen->StartSceneLoadingProgress(kLoadingProgress);
  // Set only after the unload, which still reads the flag for the old scene.
  _isActiveSceneBundled = scene.isRight();
  _activeScene = co_await scene.Fold(LoadFromResources, [this](const SceneAddress& at) { return LoadFromBundle(at); });
  co_return _activeScene;
}

Task<> SceneSwitcher::UnloadActiveScene() {
  _loadingScreen->SetGoalProgress(kUnloadingProgress);
  {
    if (_isActiveSceneBundled) Log::Info("Unloading scene: `" + _activeScene->name() + "`");
    const LogTimeScope scope(_isActiveSceneBundled ? "LoadScene.SceneManager.UnloadSceneAsync(SceneAddress)"
                                                   : "LoadScene.SceneManager.UnloadSceneAsync");
    _activeScene->Unload();
    // The captured handle turns empty once the scene is really gone. Only then may the memory be
    // freed and the next scene load.
    co_await WaitWhile([scene = _activeScene] { return !!scene; });
  }
  _loadingScreen->SetGoalProgress(kUnloadedProgress);
  Use<Content>().FreeUpMemory();
}

Task<Handle<Scene>> SceneSwitcher::LoadFromBundle(SceneAddress address) {
  const LogTimeScope scope("LoadScene.BundleManager.LoadSceneAsync");
  const Option<BundleCache> cache = co_await ToTask(_bundleCacheFtr);
  if (!cache) {
    Log::Error(FormatText("Could not load scene [{0}], because bundle cache loading failed.", SceneSource(address)));
    co_return {};
  }
  const BundleManager::Initialized& bundles = cache->bundleManager();
  co_return co_await bundles.LoadSceneAsync(bundles.GetBundleNameForAssetOrThrow(address.value), address.value,
                                            LoadSceneMode::Additive);
}

}  // namespace Vozira
