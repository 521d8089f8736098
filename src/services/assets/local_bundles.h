#pragma once

#include "engine/content/manifest.h"
#include "services/assets/bundle_manager.h"

namespace Brimvale {

/// The bundles that came with the app, as their manifest lists them.
class LocalBundles final : public IBundleLookup {
 public:
  /// Null, with one error in the log, unless the manifest and all its bundles are sound. Once it has succeeded, a
  /// further call gives the same bundles.
  static Task<std::shared_ptr<const LocalBundles>> Mount();

  explicit LocalBundles(BundleManifest manifest) : _manifest(std::move(manifest)) {}

  const BundleManifest& manifest() const { return _manifest; }

  Option<std::string> BundleOf(std::string_view address) const override;
  std::vector<std::string> Addresses() const override;
  bool IsLoaded(std::string_view bundleName) const override;

 private:
  BundleManifest _manifest;
};

}  // namespace Brimvale
