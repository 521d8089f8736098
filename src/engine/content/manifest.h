#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"

namespace Engine {

/// "Manifest.json", which the packer writes beside the bundles: what they are, and which of them holds each address.
struct BundleManifest {
  /// One bundle, which is a file of its name.
  struct Bundle {
    std::string name;
    std::string hash;  ///< 32 hexadecimal digits.
    std::vector<std::string> dependencies;
    std::int64_t size = 0;  ///< In bytes.
  };

  /// None for a text that is not a manifest. What a manifest leaves out stays empty.
  static Option<BundleManifest> Parse(std::string_view text);

  std::vector<Bundle> bundles;
  std::map<std::string, std::string, std::less<>> bundleLookup;  ///< Bundle names by address.
  std::string buildTarget;
  std::int64_t buildTime = 0;  ///< Larger for a later build.
  std::string remoteUrl;
  std::string globalHash;
};

}  // namespace Engine
