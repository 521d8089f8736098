#include "engine/system/file_system.h"

#include <fmt/format.h>

namespace Engine {

using namespace std::string_view_literals;

FileError::FileError(std::string_view action, std::string_view path, std::string_view reason)
    : std::runtime_error(fmt::format("Cannot {} `{}`: {}", action, path, reason)) {}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

DataPath::DataPath(std::string text) : _text(std::move(text)) {
  for (std::string_view rest = _text;;) {
    const std::size_t slash = rest.find('/');
    if (!IsPlainFileName(rest.substr(0, slash))) throw FileError("use", _text, "not a path inside the data folder");
    if (slash == std::string_view::npos) return;
    rest.remove_prefix(slash + 1);
  }
}

void IFileSystem::Replace(const DataPath& path, std::string_view bytes) {
  const DataPath temporary = path.WithSuffix(".tmp");
  try {
    Write(temporary, bytes);
  } catch (const FileError&) {
    // Part of it may have been written, and would only take room that the next try needs.
    try {
      Remove(temporary);
    } catch (const FileError&) {
      // The next Replace writes over it.
    }
    throw;
  }
  Rename(temporary, path);
}

}  // namespace Engine
