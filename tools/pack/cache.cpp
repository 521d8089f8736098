/*
 * Stores each result in a file named by the hash of the version and the inputs, and makes it only
 * if that file does not exist.
 */
#include "pack/cache.h"

#include "pack/files.h"

namespace Pack {
namespace {

constexpr std::string_view kExtension = ".cached";

}  // namespace

Cache::Cache(std::filesystem::path folder, std::string version)
    : _folder(std::move(folder)), _version(std::move(version)) {
  std::filesystem::create_directories(_folder);
}

std::string Cache::Get(const std::string& inputs, const std::function<std::string()>& make) {
  const std::filesystem::path file = _folder / Hash(_version + inputs).append(kExtension);
  const bool known = std::filesystem::exists(file);
  // Runs outside the lock, so that threads can make different results at once.
  std::string result = known ? ReadFile(file) : make();
  if (!known) WriteFile(file, result);

  const std::lock_guard lock(_mutex);
  _used.insert(file);
  if (!known) ++_madeCount;
  return result;
}

void Cache::Prune() {
  // Reads the used set without the lock, so call it after all work has finished.
  for (const std::filesystem::path& file : std::filesystem::directory_iterator(_folder)) {
    if (file.extension() == kExtension && !_used.contains(file)) std::filesystem::remove(file);
  }
}

}  // namespace Pack
