#pragma once

#include <string>

#include "core/either.h"
#include "core/future.h"
#include "game/save/object_id.h"
#include "services/assets/bundle_cache.h"

namespace Vozira {

class LoadingScreen;

/// Keeps one scene of the game loaded beside the services' own.
class SceneSwitcher {
 public:
  /// The name of a scene in the resources, or the address of one in the bundles.
  using SceneSource = Either<std::string, SceneAddress>;

  SceneSwitcher(Handle<LoadingScreen> loadingScreen, Future<Option<BundleCache>> bundleCacheFtr)
      : _loadingScreen(loadingScreen), _bundleCacheFtr(std::move(bundleCacheFtr)) {}

  /// Unloads the previous scene first. Empty, with an error in the log, for a scene of bundles that did not load.
  Task<Handle<Scene>> LoadScene(SceneSource scene);

 private:
  Task<> UnloadActiveScene();
  Task<Handle<Scene>> LoadFromBundle(SceneAddress address);

  Handle<LoadingScreen> _loadingScreen;
  Future<Option<BundleCache>> _bundleCacheFtr;
  Handle<Scene> _activeScene;
  bool _isActiveSceneBundled = false;
};

}  // namespace Vozira
