#pragma once

#include "core/future.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "services/assets/bundle_manager.h"
#include "services/contracts/bundle_asset_ref.h"

namespace Brimvale {

/// Loads content by its address, and answers a failure with None and an error in the log. Copies are cheap.
class BundleCache {
 public:
  /// Starts mounting the bundles, unless that has been started.
  static void StartInitialize();
  /// Completes once, with None if the bundles could not be mounted.
  static Future<Option<BundleCache>> bundleCacheFtr() { return bundleCachePromise().future(); }
  static Promise<Option<BundleCache>> bundleCachePromise();
  /// Back to not started, with a new future.
  static void Reset();

  explicit BundleCache(BundleManager::Initialized bundleManager) : _bundleManager(std::move(bundleManager)) {}

  const BundleManager::Initialized& bundleManager() const { return _bundleManager; }

  /// The template at the address, if its root has a component T.
  template <class T>
  Option<AssetRef<Template>> Load(const TemplateAddress& address, bool logExceptionOnFail = true) const {
    try {
      return WithComponent<T>(_bundleManager.Load<Template>(address.v), address);
    } catch (const std::exception& failure) {
      if (logExceptionOnFail) Log::Error(FormatText("Exception when loading asset: {0}. {1}", address, failure));
      return None;
    }
  }

  /// As `Load`, but an unknown address fails the task.
  template <class T>
  Task<Option<AssetRef<Template>>> LoadAsync(TemplateAddress address) const {
    co_return WithComponent<T>(co_await _bundleManager.LoadAsync<Template>(address.v), address);
  }

  template <class T>
  Option<AssetRef<T>> LoadDataAsset(const TemplateAddress& address, bool logExceptionOnFail = true) const {
    return LoadAsset<T>(ShortTypeName(typeid(T)), address, logExceptionOnFail);
  }

  template <class T>
  Option<AssetRef<T>> LoadDataAsset(const BundleAssetRef& reference) const {
    return LoadDataAsset<T>(reference.address());
  }

  Option<AssetRef<AudioClip>> LoadAudioClip(const TemplateAddress& address, bool logExceptionOnFail = true) const;
  /// Reads and decodes every clip of the bundles, so that a sound's first play finds its clip loaded; the clips stay
  /// loaded while the result is kept. One that fails is left out without a word: its own load reports it.
  std::vector<AssetRef<AudioClip>> LoadAllAudioClips() const;

 private:
  template <class T>
  static Option<AssetRef<Template>> WithComponent(Option<AssetRef<Template>> loaded, const TemplateAddress& address) {
    if (loaded.GetOrThrow("Its bundle holds no such template.")->HasComponent<T>()) return loaded;
    Log::Error(FormatText("Failed loading asset from address: {0} .", address));
    return None;
  }

  template <class T>
  Option<AssetRef<T>> LoadAsset(std::string_view kind, const TemplateAddress& address, bool logExceptionOnFail) const {
    try {
      if (auto asset = _bundleManager.Load<T>(address.v)) return asset;
      Log::Error(FormatText("Failed loading asset {0} from address: {1} .", kind, address));
    } catch (const std::exception& failure) {
      if (logExceptionOnFail) {
        Log::Error(FormatText("Failed loading asset {0} from address: {1}. {2}", kind, address, failure));
      }
    }
    return None;
  }

  BundleManager::Initialized _bundleManager;
};

}  // namespace Brimvale
