/*
 * Keeps a data folder to one running game by an exclusive flock on a file inside it. The
 * constructor opens that file, creating it if need be, and asks for the lock. The open descriptor
 * then holds it until the destructor.
 */
#include "platform/desktop/folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/system/file_system.h"

namespace Engine {
namespace {

constexpr mode_t kFileMode = 0644;

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

int OpenLockFile(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / FolderLock::kFileName;
  // Close-on-exec keeps the descriptor out of programs that the game starts, which could otherwise
  // hold the lock after it has ended.
  const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (descriptor >= 0) return descriptor;
  // Saved at once, since later calls may overwrite errno.
  const int error = errno;
  // What is in the way is the lock's file, not the folder.
  std::error_code unknown;
  if (std::filesystem::is_directory(file, unknown)) {
    throw FileError("lock the data folder", folder.string(),
                    fmt::format("`{}` is a folder, not a file", file.string()));
  }
  throw FileError("lock the data folder", folder.string(), fmt::format("`{}`: {}", file.string(), Reason(error)));
}

}  // namespace

FolderInUseError::FolderInUseError(const std::filesystem::path& folder)
    : std::runtime_error(fmt::format("The game is already open in another window, with the data folder `{}`. Play in "
                                     "that window, or close it before starting the game again.",
                                     folder.string())) {}

FolderLock::FolderLock(const std::filesystem::path& folder) : _descriptor(OpenLockFile(folder)) {
  // Without waiting, which is also why no signal can break into it.
  if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  // No destructor runs for a constructor that throws, so the descriptor is closed here.
  close(_descriptor);
  if (error == EWOULDBLOCK) throw FolderInUseError(folder);
  throw FileError("lock the data folder", folder.string(), Reason(error));
}

// Closing gives up the lock; the file stays for the next start.
FolderLock::~FolderLock() { close(_descriptor); }

}  // namespace Engine
