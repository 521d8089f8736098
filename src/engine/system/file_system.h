#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"

namespace Engine {

/// A file operation that did not succeed.
class FileError : public std::runtime_error {
 public:
  FileError(std::string_view action, std::string_view path, std::string_view reason);
};

/// True for one step of a path: not empty, not "." or "..", and without NUL or either kind of slash.
bool IsPlainFileName(std::string_view name);

/// A path inside the data folder, such as "CachedTexts/news.json". It cannot lead out of that folder.
class DataPath {
 public:
  /// Throws FileError unless `text` is plain file names joined by "/".
  DataPath(std::string text);
  DataPath(const char* text) : DataPath(std::string(text)) {}

  const std::string& text() const { return _text; }
  DataPath WithSuffix(std::string_view suffix) const { return _text + std::string(suffix); }

  bool operator==(const DataPath&) const = default;

 private:
  std::string _text;
};

/// The files of the app's persistent data folder. Folders appear as files need them. What a call changes is on the disk
/// when it returns, and a call that fails throws FileError. Calls come from the frame loop and from the platform's
/// worker, so what an implementation keeps in memory it guards.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  /// True for a file, and for a folder with a file somewhere in it.
  virtual bool Exists(const DataPath& path) = 0;
  /// True when anything at all stands at the path, such as an empty folder.
  virtual bool Occupied(const DataPath& path) { return Exists(path); }
  virtual std::string Read(const DataPath& path) = 0;
  /// Overwrites in place, so a kill or a full disk can leave part of `bytes`. See Replace.
  virtual void Write(const DataPath& path, std::string_view bytes) = 0;
  /// Moves a file in one step, over whatever file is at `to`.
  virtual void Rename(const DataPath& from, const DataPath& to) = 0;
  /// Removes a file, or a folder with all that is in it. A missing one is no error.
  virtual void Remove(const DataPath& path) = 0;
  /// The paths of all files, at any depth, that begin with `prefix`, sorted.
  virtual std::vector<std::string> List(std::string_view prefix) = 0;

  /// Where the files are, in words for the user: "the data folder `/home/ann/.local/share/game`".
  virtual std::string where() const { return "the data folder"; }

  /// Leaves the whole old file or the whole new one, whatever happens on the way.
  void Replace(const DataPath& path, std::string_view bytes);
};

}  // namespace Engine
