/*
 * Mounts the bundles once for the app and loads audio clips from them. StartInitialize spawns
 * InitializeInto, whose outcome reaches callers through the promise kept in the app-local
 * Initialization. Clip loads go through the manager that a BundleCache wraps.
 */
#include "services/assets/bundle_cache.h"

#include "core/app_local.h"
#include "engine/scene/runtime.h"

namespace Brimvale {
namespace {

/// How far the app's one initialisation has come.
struct Initialization {
  Promise<Option<BundleCache>> promise;
  bool isStarted = false;
};

Task<> InitializeInto(Promise<Option<BundleCache>> promise) {
  Option<BundleCache> cache;
  try {
    if (const auto manager = co_await BundleManager::Initialized::Initialize()) cache = BundleCache(*manager);
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
  // Stands outside the try so that it runs after a failure too. Otherwise whoever waits on the
  // future would never get an answer.
  promise.Complete(cache);
}

}  // namespace

void BundleCache::StartInitialize() {
  // Sets the flag and reads its old value in one step, so a second call returns without mounting
  // again.
  if (std::exchange(AppLocal<Initialization>().isStarted, true)) return;
  Spawn(AppLifetime(), InitializeInto(bundleCachePromise()));
}

Promise<Option<BundleCache>> BundleCache::bundleCachePromise() { return AppLocal<Initialization>().promise; }

// A task that is still running holds the earlier promise and completes that one, not the new one.
void BundleCache::Reset() { AppLocal<Initialization>() = {}; }

// The flag silences exceptions only. A load that gives no clip without throwing is logged either
// way.
Option<AssetRef<AudioClip>> BundleCache::LoadAudioClip(const TemplateAddress& address, bool logExceptionOnFail) const {
  return LoadAsset<AudioClip>("audioClip", address, logExceptionOnFail);
}

std::vector<AssetRef<AudioClip>> BundleCache::LoadAllAudioClips() const {
  std::vector<AssetRef<AudioClip>> clips;
  for (const std::string& address : _bundleManager.GetAllAssetGuids()) {
    if (!address.ends_with(".wav")) continue;
    try {
      if (Option<AssetRef<AudioClip>> clip = _bundleManager.Load<AudioClip>(address)) clips.push_back(*std::move(clip));
    } catch (const std::exception&) {
      // Its first play logs what is wrong with it, named by its file.
    }
  }
  return clips;
}

}  // namespace Brimvale
