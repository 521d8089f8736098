/*
 * Passes file operations on to the wrapped files until a planned point, after which the fault
 * decides what becomes of them. Each operation here takes the lock, says whether it is a look, a
 * write or a change, and learns its fate from NextFate. Write acts on the fate itself, since it
 * may have to leave half its bytes; the others go through FilesFor, which throws unless they may
 * pass. The private helpers share the plan and its countdown, so they must be called with the lock
 * held.
 */
#include "platform/headless/faulty_file_system.h"

#include <utility>

#include "core/errors.h"

namespace Engine {
namespace {

constexpr std::string_view kReason = "a planned fault";

}  // namespace

void FaultyFileSystem::Plan(FileFault fault, int operationsBefore) {
  const std::scoped_lock lock(_mutex);
  _fault = fault;
  // Without a prefix, operations of every kind count down.
  _writesTo.reset();
  _operationsBefore = operationsBefore;
  _hasStruck = false;
}

void FaultyFileSystem::PlanWrite(FileFault fault, std::string pathPrefix, int writesBefore) {
  const std::scoped_lock lock(_mutex);
  _fault = fault;
  _writesTo = std::move(pathPrefix);
  _operationsBefore = writesBefore;
  _hasStruck = false;
}

bool FaultyFileSystem::Heal() {
  const std::scoped_lock lock(_mutex);
  _fault.reset();
  _writesTo.reset();
  _operationsBefore = 0;
  // The write count is left as it was.
  return std::exchange(_hasStruck, false);
}

bool FaultyFileSystem::Exists(const DataPath& path) {
  const std::scoped_lock lock(_mutex);
  return FilesFor(Kind::Look, "look for", path.text()).Exists(path);
}

std::string FaultyFileSystem::Read(const DataPath& path) {
  const std::scoped_lock lock(_mutex);
  return FilesFor(Kind::Look, "read", path.text()).Read(path);
}

void FaultyFileSystem::Write(const DataPath& path, std::string_view bytes) {
  const std::scoped_lock lock(_mutex);
  // Counted before the fate is known, so refused writes count too.
  ++_writeCount;
  const Fate fate = NextFate(Kind::Write, path.text());
  // A broken write of 5 bytes leaves the first 2, and only then throws.
  if (fate != Fate::Refuse) _files->Write(path, fate == Fate::Pass ? bytes : bytes.substr(0, bytes.size() / 2));
  if (fate != Fate::Pass) throw FileError("write", path.text(), kReason);
}

void FaultyFileSystem::Rename(const DataPath& from, const DataPath& to) {
  const std::scoped_lock lock(_mutex);
  FilesFor(Kind::Change, "rename", from.text()).Rename(from, to);
}

void FaultyFileSystem::Remove(const DataPath& path) {
  const std::scoped_lock lock(_mutex);
  FilesFor(Kind::Change, "remove", path.text()).Remove(path);
}

std::vector<std::string> FaultyFileSystem::List(std::string_view prefix) {
  const std::scoped_lock lock(_mutex);
  return FilesFor(Kind::Look, "list", prefix).List(prefix);
}

FaultyFileSystem::Fate FaultyFileSystem::NextFate(Kind kind, std::string_view path) {
  if (!_fault) return Fate::Pass;
  // Comes before the prefix test: once struck, a fault planned for some writes reaches other paths
  // and kinds too.
  if (_hasStruck) return FateAfterTheFault(kind);
  if (_writesTo && (kind != Kind::Write || !path.starts_with(*_writesTo))) return Fate::Pass;
  // With 2 before it, the tests see 2, then 1, and pass; the third sees 0 and strikes.
  if (_operationsBefore-- > 0) return Fate::Pass;
  // Set even if this operation passes: ReadOnly that falls on a read lets it through and refuses
  // the next write.
  _hasStruck = true;
  switch (*_fault) {
    case FileFault::KillAfter: return Fate::Pass;
    case FileFault::ReadOnly: return kind == Kind::Look ? Fate::Pass : Fate::Refuse;
    case FileFault::Full: return kind == Kind::Write ? Fate::Break : Fate::Pass;
    case FileFault::Failure:
    // For a look or a change, Break acts as Refuse, because FilesFor throws before the operation
    // starts.
    case FileFault::KillDuring: return Fate::Break;
  }
  throw ExhaustiveMatchError(*_fault);
}

FaultyFileSystem::Fate FaultyFileSystem::FateAfterTheFault(Kind kind) const {
  switch (*_fault) {
    case FileFault::Failure: return Fate::Pass;
    case FileFault::KillDuring:
    case FileFault::KillAfter: return Fate::Refuse;
    case FileFault::Full: return kind == Kind::Write ? Fate::Break : Fate::Pass;
    case FileFault::ReadOnly: return kind == Kind::Look ? Fate::Pass : Fate::Refuse;
  }
  throw ExhaustiveMatchError(*_fault);
}

IFileSystem& FaultyFileSystem::FilesFor(Kind kind, std::string_view action, std::string_view path) {
  if (NextFate(kind, path) != Fate::Pass) throw FileError(action, path, kReason);
  return *_files;
}

}  // namespace Engine
