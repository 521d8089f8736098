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
  promise.Complete(cache);
}

}  // namespace

void BundleCache::StartInitialize() {
  if (std::exchange(AppLocal<Initialization>().isStarted, true)) return;
  Spawn(AppLifetime(), InitializeInto(bundleCachePromise()));
}

Promise<Option<BundleCache>> BundleCache::bundleCachePromise() { return AppLocal<Initialization>().promise; }

void BundleCache::Reset() { AppLocal<Initialization>() = {}; }

Option<AssetRef<AudioClip>> BundleCache::LoadAudioClip(const TemplateAddress& address, bool logExceptionOnFail) const {
  return LoadAsset<AudioClip>("audioClip", address, logExceptionOnFail);
}

}  // namespace Brimvale
