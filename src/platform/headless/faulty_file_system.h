#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "engine/system/file_system.h"

namespace Engine {

/// What goes wrong with a file operation. After a kill, every operation throws and changes nothing.
enum class FileFault {
  Failure,     ///< It throws, as on a full disk. A write leaves half of its bytes.
  KillDuring,  ///< As Failure, and it is the last.
  KillAfter,   ///< It succeeds, and it is the last.
};

/// Passes operations on to other files, one at a time, until the one that a test has chosen to go wrong.
class FaultyFileSystem final : public IFileSystem {
 public:
  explicit FaultyFileSystem(std::unique_ptr<IFileSystem> files) : _files(std::move(files)) {}

  /// Lets `operationsBefore` operations of any kind pass, and strikes the next.
  void Plan(FileFault fault, int operationsBefore = 0);
  /// Forgets the plan and the kill. Returns whether the fault struck, so a loop over all operations knows its end.
  bool Heal();

  /// The files that it passes operations on to.
  IFileSystem& inner() const { return *_files; }

  /// How many writes have been asked for.
  int writeCount() const {
    const std::scoped_lock lock(_mutex);
    return _writeCount;
  }

  bool Exists(const DataPath& path) override;
  std::string Read(const DataPath& path) override;
  void Write(const DataPath& path, std::string_view bytes) override;
  void Rename(const DataPath& from, const DataPath& to) override;
  void Remove(const DataPath& path) override;
  std::vector<std::string> List(std::string_view prefix) override;

 private:
  enum class Fate { Pass, Break, Refuse };

  Fate NextFate();
  IFileSystem& FilesFor(std::string_view action, std::string_view path);

  mutable std::mutex _mutex;
  std::unique_ptr<IFileSystem> _files;
  std::optional<FileFault> _fault;
  int _operationsBefore = 0;  ///< Below 0 once the fault has struck.
  int _writeCount = 0;
};

}  // namespace Engine
