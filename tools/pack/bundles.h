#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pack/files.h"

namespace Pack {

/// The archive of everything that is in no bundle.
inline constexpr std::string_view kResources = "resources";

/// Named groups of folders and files, as bundles.json gives each bundle and atlases.json each atlas.
class FolderPlan {
 public:
  /// `what` names a group in its errors.
  FolderPlan(const std::string& json, std::string_view what);

  /// The path or folder of the plan that is nearest above the path, or else empty.
  std::string EntryOf(std::string path) const;
  /// The group that names the path or the nearest folder above it, or else `fallback`.
  std::string GroupOf(const std::string& path, std::string_view fallback) const;
  /// Each path of the plan and its group.
  const std::map<std::string, std::string>& entries() const { return _groupByPath; }

 private:
  std::map<std::string, std::string> _groupByPath;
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
