/*
 * Builds, saves and loads a JSON listing that maps a file name to its folder. BuildList fills the
 * map from a folder tree, Save writes it, and Load reads it back from the same path and under the
 * same keys, so Save and Load must change together.
 */
#include "services/assets/resources_listing.h"

#include <fnmatch.h>

#include "core/log.h"
#include "engine/content/content.h"
#include "engine/system/folder_file_system.h"
#include "engine/system/json.h"

namespace Brimvale {

namespace fs = std::filesystem;

void ResourcesListing::Load() {
  m_Files.clear();
  try {
    const Json listing = ParseJson(Use<Content>().Read(listingPath()).GetOrThrow("It is missing."));
    for (const Json& entry : listing.at("Values")) {
      m_Files.insert_or_assign(entry.at("Name").get<std::string>(), entry.at("Path").get<std::string>());
    }
  } catch (const std::exception& failure) {
    // Entries read before the failure would otherwise stay, leaving a partial listing.
    m_Files.clear();
    Log::Error(FormatText("Could not load the listing `{0}`: {1}", listingPath(), failure));
  }
}

void ResourcesListing::BuildList(const fs::path& root, const std::string& pattern) {
  m_Files.clear();
  AddFolder(root, {}, pattern);
}

// `folder` stays relative to `root` through the recursion, and is what gets stored. With `a.png`
// in the root and in `x/y`, the root's entry is stored first as an empty path and then replaced by
// `x/y`. A file named like the listing itself is passed over in any folder.
void ResourcesListing::AddFolder(const fs::path& root, const fs::path& folder, const std::string& pattern) {
  std::vector<fs::directory_entry> entries(fs::directory_iterator(root / folder), {});
  // Files before folders, and each by name, so that equal trees give equal listings.
  std::ranges::sort(entries, {}, [](const auto& entry) { return std::pair(entry.is_directory(), entry.path()); });
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename();
    if (entry.is_directory()) {
      AddFolder(root, folder / name, pattern);
    } else if (name != m_FileName && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) {
      m_Files.insert_or_assign(name, folder.string());
    }
  }
}

void ResourcesListing::Save(const fs::path& contentFolder) const {
  Json values = Json::array();
  for (const auto& [name, folder] : m_Files) values.push_back({{"Name", name}, {"Path", folder}});
  constexpr bool kEscapesNonAscii = true;
  FolderFileSystem(contentFolder).Replace(listingPath(), Json{{"Values", values}}.dump(-1, ' ', kEscapesNonAscii));
}

}  // namespace Brimvale
