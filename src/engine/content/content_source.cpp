/*
 * Serves files from a map in memory, whose key order makes a listing sorted without a sort.
 */
#include "engine/content/content_source.h"

namespace Engine {

Option<std::string> MemorySource::Read(std::string_view path) const {
  const auto file = _files.find(path);
  if (file == _files.end()) return None;
  return Some(file->second);
}

std::vector<std::string> MemorySource::List(std::string_view folder) const {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : _files) {
    if (IsInFolder(path, folder)) paths.push_back(path);
  }
  return paths;
}

bool IsInFolder(std::string_view path, std::string_view folder) {
  if (folder.ends_with('/')) folder.remove_suffix(1);
  // The slash must follow the prefix: folder "things" holds "things/cup.json" but not
  // "thingsbox.json".
  return folder.empty() || (path.starts_with(folder) && path.substr(folder.size()).starts_with('/'));
}

}  // namespace Engine
