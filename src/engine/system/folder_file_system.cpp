#include "engine/system/folder_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = 0644;
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

/// Repeats a system call that a signal interrupted, and throws if it fails.
auto Checked(auto call) {
  for (;;) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) throw std::system_error(errno, std::generic_category());
  }
}

/// Runs `work`, and words its failure as a FileError.
auto Attempt(std::string_view action, std::string_view path, auto work) {
  try {
    return work();
  } catch (const std::system_error& error) {
    throw FileError(action, path, error.code().message());
  }
}

/// An open file or folder. The standard streams cannot wait for the disk.
class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags)
      : _descriptor(Checked([&] { return open(path.c_str(), flags | O_CLOEXEC, kFileMode); })) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(_descriptor); }

  std::string ReadAll() const {
    std::string bytes;
    std::array<char, kReadChunk> chunk;
    while (const auto count = Checked([&] { return read(_descriptor, chunk.data(), chunk.size()); })) {
      bytes.append(chunk.data(), count);
    }
    return bytes;
  }

  void WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) bytes.remove_prefix(Checked([&] { return write(_descriptor, bytes.data(), bytes.size()); }));
  }

  void Sync() const {
    Checked([&] { return fsync(_descriptor); });
  }

 private:
  int _descriptor;
};

/// A name that was added, moved or removed survives a power cut only once its folder has been synced.
void SyncName(const fs::path& path) { OpenFile(path.parent_path(), O_RDONLY | O_DIRECTORY).Sync(); }

void MakeFolder(const fs::path& folder) {
  if (fs::is_directory(folder)) return;
  MakeFolder(folder.parent_path());
  fs::create_directory(folder);
  SyncName(folder);
}

/// Why no folder can be made at `folder`, when something other than a folder stands at that place or above it. The
/// system would only say "File exists" or "Not a directory".
std::optional<std::string> NoRoomForFolder(const fs::path& folder) {
  for (fs::path step = folder;; step = step.parent_path()) {
    std::error_code unknown;
    const fs::file_status status = fs::status(step, unknown);
    if (fs::is_directory(status)) return std::nullopt;
    const auto said = [&](std::string_view what) {
      return step == folder ? fmt::format("it {}", what) : fmt::format("`{}` {}", step.string(), what);
    };
    if (fs::exists(status)) return said(fs::is_regular_file(status) ? "is a file, not a folder" : "is not a folder");
    // A link that leads nowhere, as to a drive that is not plugged in.
    if (fs::is_symlink(fs::symlink_status(step, unknown))) {
      return said(fmt::format("is a link to `{}`, which is not there", fs::read_symlink(step, unknown).string()));
    }
    if (!step.has_relative_path()) return std::nullopt;
  }
}

}  // namespace

FolderFileSystem::FolderFileSystem(const fs::path& folder) {
  Attempt("write to the data folder", folder.string(), [&] {
    _folder = fs::absolute(folder);
    if (const auto reason = NoRoomForFolder(_folder))
      throw FileError("write to the data folder", folder.string(), *reason);
    MakeFolder(_folder);
    Checked([&] { return access(_folder.c_str(), R_OK | W_OK | X_OK); });
  });
}

bool FolderFileSystem::Exists(const DataPath& path) {
  const fs::file_status status = Attempt("look for", path.text(), [&] { return fs::status(_folder / path.text()); });
  return fs::is_directory(status) ? !List(path.text() + '/').empty() : fs::exists(status);
}

std::string FolderFileSystem::Read(const DataPath& path) {
  return Attempt("read", path.text(), [&] { return OpenFile(_folder / path.text(), O_RDONLY).ReadAll(); });
}

void FolderFileSystem::Write(const DataPath& path, std::string_view bytes) {
  Attempt("write", path.text(), [&] {
    const fs::path target = _folder / path.text();
    MakeFolder(target.parent_path());
    const OpenFile file(target, O_WRONLY | O_CREAT | O_TRUNC);
    file.WriteAll(bytes);
    file.Sync();
    SyncName(target);
  });
}

void FolderFileSystem::Rename(const DataPath& from, const DataPath& to) {
  Attempt("rename", from.text(), [&] {
    const fs::path source = _folder / from.text();
    const fs::path target = _folder / to.text();
    MakeFolder(target.parent_path());
    fs::rename(source, target);
    SyncName(target);
    if (source.parent_path() != target.parent_path()) SyncName(source);
  });
}

void FolderFileSystem::Remove(const DataPath& path) {
  Attempt("remove", path.text(), [&] {
    const fs::path target = _folder / path.text();
    if (fs::remove_all(target) > 0) SyncName(target);
  });
}

std::vector<std::string> FolderFileSystem::List(std::string_view prefix) {
  return Attempt("list", prefix, [&] {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(_folder, fs::directory_options::skip_permission_denied)) {
      std::string path = entry.path().lexically_relative(_folder).generic_string();
      if (entry.is_regular_file() && path.starts_with(prefix)) paths.push_back(std::move(path));
    }
    std::ranges::sort(paths);
    return paths;
  });
}

bool FolderFileSystem::Occupied(const DataPath& path) {
  std::error_code unknown;
  return fs::exists(fs::symlink_status(_folder / path.text(), unknown));
}

std::string FolderFileSystem::where() const { return fmt::format("the data folder `{}`", _folder.string()); }

}  // namespace Engine
