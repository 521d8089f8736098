#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pack/files.h"

namespace Pack {

/// The archive of everything that is in no bundle.
inline constexpr std::string_view kResources = "resources";

/// Which archive each source goes into, as bundles.json says.
class BundlePlan {
 public:
  explicit BundlePlan(const std::string& json);

  /// The bundle that names the path or the nearest folder above it, or else kResources.
  std::string ArchiveOf(std::string path) const;

 private:
  std::map<std::string, std::string> _bundleByPath;
};

/// Gathers the bundles' records and addresses for "Manifest.json".
class ManifestWriter {
 public:
  void Add(const std::string& bundle, const Files& files, const std::string& archive);
  std::string Write(const std::string& buildTarget, int64_t buildTime) const;

 private:
  /// What the manifest says of one bundle file.
  struct Record {
    std::string name;
    std::string hash;
    size_t size = 0;
  };

  std::vector<Record> _records;
  std::map<std::string, std::string> _bundleByAddress;
};

}  // namespace Pack
