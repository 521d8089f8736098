#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/waits.h"
#include "engine/content/content.h"
#include "engine/scene/scene.h"

namespace Brimvale {

/// Says which mounted bundle holds each address.
class IBundleLookup {
 public:
  virtual ~IBundleLookup() = default;

  virtual Option<std::string> BundleOf(std::string_view address) const = 0;
  virtual std::vector<std::string> Addresses() const = 0;
  virtual bool IsLoaded(std::string_view bundleName) const = 0;
};

/// Whether a scene takes the place of the loaded ones or joins them.
enum class LoadSceneMode { Single, Additive };

namespace BundleManager {

/// The way into the bundles. To hold one is to know that they are mounted. Copies are cheap.
class Initialized {
 public:
  /// Mounts the bundles that came with the app, one a frame. None, with an error in the log, when that fails.
  static Task<Option<Initialized>> Initialize();

  explicit Initialized(std::shared_ptr<const IBundleLookup> bundleLookup) : _bundleLookup(std::move(bundleLookup)) {}

  Option<std::string> GetBundleNameForAsset(std::string_view address) const;
  std::string GetBundleNameForAssetOrThrow(std::string_view address) const;
  std::vector<std::string> GetAllAssetGuids() const { return _bundleLookup->Addresses(); }

  /// Throws for an address that no bundle has. "file#name" is one asset of a file that holds several.
  template <class T>
  Option<AssetRef<T>> Load(std::string_view address) const {
    if (!_bundleLookup->IsLoaded(GetBundleNameForAssetOrThrow(address))) return None;
    return OptionOf(Use<Content>().Load<T>(address));
  }

  template <class T>
  Task<Option<AssetRef<T>>> LoadAsync(std::string address) const {
    const Initialized self = *this;
    co_await Yield();
    co_return self.Load<T>(address);
  }

  /// Every file of the bundle that is a T.
  template <class T>
  std::vector<AssetRef<T>> LoadAll(std::string_view bundleName) const {
    return LoadEach<T>(AddressesIn(bundleName));
  }

  /// The file if it is a T, and every T among the assets that it holds.
  template <class T>
  std::vector<AssetRef<T>> LoadWithSubAssets(std::string_view bundleName, std::string_view assetName) const {
    return LoadEach<T>(WithSubAssets(bundleName, assetName));
  }

  /// Parses the bundle's templates ahead of their use, one a frame.
  Task<> PreLoadBundle(std::string bundleName) const;

  /// The new scene is the active one. Empty, with an error in the log, when the bundle is not loaded.
  Handle<Scene> LoadScene(std::string_view bundleName, std::string_view sceneName, LoadSceneMode mode) const;
  Task<Handle<Scene>> LoadSceneAsync(std::string bundleName, std::string sceneName, LoadSceneMode mode) const;

 private:
  template <class T>
  static std::vector<AssetRef<T>> LoadEach(const std::vector<std::string>& addresses) {
    std::vector<AssetRef<T>> assets;
    for (const std::string& address : addresses) {
      try {
        if (AssetRef<T> asset = Use<Content>().Load<T>(address)) assets.push_back(std::move(asset));
      } catch (const ContentError&) {
        // It is of another kind: faulty files do not get past the packer.
      }
    }
    return assets;
  }

  std::vector<std::string> AddressesIn(std::string_view bundleName) const;
  std::vector<std::string> WithSubAssets(std::string_view bundleName, std::string_view assetName) const;

  std::shared_ptr<const IBundleLookup> _bundleLookup;
};

}  // namespace BundleManager
}  // namespace Brimvale
