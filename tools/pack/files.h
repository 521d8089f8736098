#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pack {

/// Bytes by content path.
using Files = std::map<std::string, std::string>;

/// A mistake in the content, or a file that cannot be read or written.
class Error : public std::runtime_error {
 public:
  template <typename... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// Runs `work` and puts `place` before the message of whatever it throws.
auto At(std::string_view place, auto&& work) {
  try {
    return work();
  } catch (const std::exception& error) {
    throw Error("{}: {}", place, error.what());
  }
}

std::string ReadFile(const std::filesystem::path& path);

/// Every file under the folder, except hidden ones and editors' backups.
Files ReadTree(const std::filesystem::path& folder);

/// Replaces the file in one step. A file that already has these bytes keeps its time, so the build skips what follows.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// 128 bits as 32 hexadecimal digits.
std::string Hash(std::string_view bytes);

}  // namespace Pack
