#pragma once

#include <filesystem>

#include "engine/system/file_system.h"

namespace Engine {

/// A data folder on a real disk.
class FolderFileSystem final : public IFileSystem {
 public:
  /// Makes the folder if it is missing. Throws FileError unless it can be written to.
  explicit FolderFileSystem(const std::filesystem::path& folder);

  bool Exists(const DataPath& path) override;
  std::string Read(const DataPath& path) override;
  void Write(const DataPath& path, std::string_view bytes) override;
  void Rename(const DataPath& from, const DataPath& to) override;
  void Remove(const DataPath& path) override;
  std::vector<std::string> List(std::string_view prefix) override;
  std::string where() const override;
  bool Occupied(const DataPath& path) override;

 private:
  std::filesystem::path _folder;
};

}  // namespace Engine
