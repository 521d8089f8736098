#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/system/file_system.h"

namespace Engine {

/// What goes wrong with a file operation, and from then on.
enum class FileFault {
  Failure,     ///< It throws, once, as a disk that fails for a moment. A write leaves half of its bytes.
  KillDuring,  ///< As Failure, and it is the last: every later operation throws and changes nothing, as after a kill or
               ///< on a disk that fails for good.
  KillAfter,   ///< It succeeds, and it is the last.
  Full,        ///< It and every later write throw and leave half of their bytes, as on a full disk. The rest pass.
  ReadOnly,    ///< It and every later write, rename and removal throw and change nothing. Reads pass.
};

/// Passes operations on to other files, one at a time, until the one that a test has chosen to go wrong.
class FaultyFileSystem final : public IFileSystem {
 public:
  explicit FaultyFileSystem(std::unique_ptr<IFileSystem> files) : _files(std::move(files)) {}

  /// Lets `operationsBefore` operations of any kind pass, and strikes the next.
  void Plan(FileFault fault, int operationsBefore = 0);
  /// Lets pass all but writes to paths that begin with `pathPrefix`, and `writesBefore` of those, and strikes the
  /// next of them.
  void PlanWrite(FileFault fault, std::string pathPrefix, int writesBefore = 0);
  /// Forgets the plan and its fault. Returns whether the fault struck, so a loop over all operations knows its end.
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
  std::string where() const override { return _files->where(); }
  bool Occupied(const DataPath& path) override { return _files->Occupied(path); }

 private:
  enum class Fate { Pass, Break, Refuse };
  enum class Kind { Look, Write, Change };

  Fate NextFate(Kind kind, std::string_view path);
  Fate FateAfterTheFault(Kind kind) const;
  IFileSystem& FilesFor(Kind kind, std::string_view action, std::string_view path);

  mutable std::mutex _mutex;
  std::unique_ptr<IFileSystem> _files;
  std::optional<FileFault> _fault;
  std::optional<std::string> _writesTo;  ///< Whose writes alone count towards the fault.
  int _operationsBefore = 0;
  bool _hasStruck = false;
  int _writeCount = 0;
};

}  // namespace Engine
