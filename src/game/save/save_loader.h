#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/either.h"
#include "game/objects/object_resolver.h"
#include "game/save/loading_progress.h"
#include "services/assets/bundle_manager.h"

namespace Vozira::SaveLoader {

/// Pairs each record with its holder: one of the scene's, or a new instance of its template that waits far outside the
/// house. A record that has neither is dropped. On the left is why it failed, and then it has left no instance behind.
Either<std::string, std::vector<SpawnResult>> LoadAndSpawnSavedObjects(
    const SaveFiles& saveFiles, std::span<InteractableObjectHolder* const> sceneHolders, ILoadingScreen& loadingScreen,
    const BundleManager::Initialized& bundleManager, std::span<const std::string> bundlesToLoad);

}  // namespace Vozira::SaveLoader
