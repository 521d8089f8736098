#pragma once

#include <filesystem>
#include <stdexcept>

#include "core/namespaces.h"

namespace Engine {

/// Another copy of the game is playing in the same data folder.
struct FolderInUseError : std::runtime_error {
  explicit FolderInUseError(const std::filesystem::path& folder);
};

/// Keeps every other copy of the game out of a data folder for as long as it lives, by an advisory lock on a file in
/// that folder. The system lets go of the lock when the process ends, however it ends, so a crash leaves nothing to
/// clear away.
class FolderLock {
 public:
  static constexpr const char* kFileName = "Game.lock";

  /// Throws FolderInUseError if another copy holds the folder, and FileError if its lock cannot be made. Neither
  /// changes anything in the folder.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int _descriptor;
};

}  // namespace Engine
