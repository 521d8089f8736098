#pragma once

#include <filesystem>
#include <string>

#include "core/ordered_map.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// Tells in which folder of the resources a file lies, from a listing that a build step has written.
class ResourcesListing {
 public:
  /// The listing is "resources/<savePath>/<fileName>".
  ResourcesListing(std::string savePath, std::string fileName)
      : m_SavePath(std::move(savePath)), m_FileName(std::move(fileName)) {}

  /// Relative to the scanned root. Empty for the root itself, and for a name that is not listed.
  std::string GetPath(const std::string& key) const { return m_Files.Get(key).GetOrDefault(); }

  /// A missing or invalid listing is logged, and leaves nothing listed.
  void Load();

  // For the build step.

  /// Lists the files below `root` whose names match `pattern`, such as "*.png". Of two with one name the later wins.
  void BuildList(const std::filesystem::path& root, const std::string& pattern);
  /// Throws FileError.
  void Save(const std::filesystem::path& contentFolder) const;

 private:
  std::string listingPath() const { return "resources/" + m_SavePath + "/" + m_FileName; }
  void AddFolder(const std::filesystem::path& root, const std::filesystem::path& folder, const std::string& pattern);

  std::string m_SavePath;
  std::string m_FileName;
  OrderedMap<std::string, std::string> m_Files;
};

/// Base of a service T that loads its listing when it is created.
template <class T>
class ResourcesListingManagerBase : public InstanceSceneBehaviour<T>, public ResourcesListing {
 public:
  using ResourcesListing::ResourcesListing;

  void OnCreate() override {
    InstanceSceneBehaviour<T>::OnCreate();
    Load();
  }

  /// An override calls `BuildList` for what it lists.
  virtual void BuildListing() {}
};

}  // namespace Brimvale
