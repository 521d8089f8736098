#pragma once

#include "services/assets/bundle_cache.h"

namespace Brimvale {

/// Takes whatever is mounted, now or later, for one bundle named "things".
struct LooseBundles final : IBundleLookup {
  /// A cache over them, with which it also completes the app's future.
  static BundleCache Install() {
    const BundleCache cache{BundleManager::Initialized(std::make_shared<LooseBundles>())};
    BundleCache::bundleCachePromise().TryComplete(cache);
    return cache;
  }

  Option<std::string> BundleOf(std::string_view address) const override {
    const Content& content = Use<Content>();
    const bool exists = content.Exists(address) || content.Exists(FormatText("scenes/{}.json", address));
    return exists ? Some(std::string("things")) : None;
  }
  std::vector<std::string> Addresses() const override { return Use<Content>().List(""); }
  bool IsLoaded(std::string_view bundleName) const override { return bundleName == "things"; }
};

}  // namespace Brimvale
