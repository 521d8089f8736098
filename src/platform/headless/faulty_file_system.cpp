#include "platform/headless/faulty_file_system.h"

#include <utility>

namespace Engine {
namespace {

constexpr std::string_view kReason = "a planned fault";

}  // namespace

void FaultyFileSystem::Plan(FileFault fault, int operationsBefore) {
  const std::scoped_lock lock(_mutex);
  _fault = fault;
  _operationsBefore = operationsBefore;
}

bool FaultyFileSystem::Heal() {
  const std::scoped_lock lock(_mutex);
  _fault.reset();
  return std::exchange(_operationsBefore, 0) < 0;
}

bool FaultyFileSystem::Exists(const DataPath& path) {
  const std::scoped_lock lock(_mutex);
  return FilesFor("look for", path.text()).Exists(path);
}

std::string FaultyFileSystem::Read(const DataPath& path) {
  const std::scoped_lock lock(_mutex);
  return FilesFor("read", path.text()).Read(path);
}

void FaultyFileSystem::Write(const DataPath& path, std::string_view bytes) {
  const std::scoped_lock lock(_mutex);
  ++_writeCount;
  const Fate fate = NextFate();
  if (fate != Fate::Refuse) _files->Write(path, fate == Fate::Pass ? bytes : bytes.substr(0, bytes.size() / 2));
  if (fate != Fate::Pass) throw FileError("write", path.text(), kReason);
}

void FaultyFileSystem::Rename(const DataPath& from, const DataPath& to) {
  const std::scoped_lock lock(_mutex);
  FilesFor("rename", from.text()).Rename(from, to);
}

void FaultyFileSystem::Remove(const DataPath& path) {
  const std::scoped_lock lock(_mutex);
  FilesFor("remove", path.text()).Remove(path);
}

std::vector<std::string> FaultyFileSystem::List(std::string_view prefix) {
  const std::scoped_lock lock(_mutex);
  return FilesFor("list", prefix).List(prefix);
}

FaultyFileSystem::Fate FaultyFileSystem::NextFate() {
  if (!_fault) return Fate::Pass;
  const int remaining = _operationsBefore--;
  if (remaining > 0) return Fate::Pass;
  if (remaining == 0) return _fault == FileFault::KillAfter ? Fate::Pass : Fate::Break;
  return _fault == FileFault::Failure ? Fate::Pass : Fate::Refuse;
}

IFileSystem& FaultyFileSystem::FilesFor(std::string_view action, std::string_view path) {
  if (NextFate() != Fate::Pass) throw FileError(action, path, kReason);
  return *_files;
}

}  // namespace Engine
