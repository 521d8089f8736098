/*
 * Declares a file system held wholly in memory, whose contents last as long as the object. It has
 * no lock, so threads must take turns.
 */
#pragma once

#include <map>

#include "engine/system/file_system.h"

namespace Engine {

/// A data folder that never touches a disk.
class MemoryFileSystem final : public IFileSystem {
 public:
  bool Exists(const DataPath& path) override;
  std::string Read(const DataPath& path) override;
  void Write(const DataPath& path, std::string_view bytes) override;
  void Rename(const DataPath& from, const DataPath& to) override;
  void Remove(const DataPath& path) override;
  std::vector<std::string> List(std::string_view prefix) override;

 private:
  // Sorted by path, and so is what List returns.
  std::map<std::string, std::string> _files;
};

}  // namespace Engine
