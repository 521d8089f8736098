/*
 * Keeps each file as an entry in one map from path to bytes. Folders have no entries: one exists
 * only while some file's path begins with it, which Exists and Remove find out through List.
 */
#include "platform/headless/memory_file_system.h"

namespace Engine {
namespace {

constexpr std::string_view kMissing = "No such file or directory";

}  // namespace

bool MemoryFileSystem::Exists(const DataPath& path) {
  // The slash keeps "save" from matching "saves/a".
  return _files.contains(path.text()) || !List(path.text() + '/').empty();
}

std::string MemoryFileSystem::Read(const DataPath& path) {
  const auto file = _files.find(path.text());
  if (file == _files.end()) throw FileError("read", path.text(), kMissing);
  return file->second;
}

void MemoryFileSystem::Write(const DataPath& path, std::string_view bytes) { _files[path.text()] = bytes; }

void MemoryFileSystem::Rename(const DataPath& from, const DataPath& to) {
  auto file = _files.extract(from.text());
  if (!file) throw FileError("rename", from.text(), kMissing);
  // Replaces a file already at `to`. Only single files can be renamed, not folders.
  _files[to.text()] = std::move(file.mapped());
}

void MemoryFileSystem::Remove(const DataPath& path) {
  _files.erase(path.text());
  // List returns copies, so erasing cannot disturb the loop.
  for (const std::string& inside : List(path.text() + '/')) _files.erase(inside);
}

std::vector<std::string> MemoryFileSystem::List(std::string_view prefix) {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : _files) {
    if (path.starts_with(prefix)) paths.push_back(path);
  }
  return paths;
}

}  // namespace Engine
