#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pack/cache.h"

namespace Pack {

/// What to pack, and where to.
struct Options {
  std::filesystem::path content;
  std::filesystem::path output;
  std::vector<std::filesystem::path> fonts;
  std::string buildTarget;
  int64_t buildTime = 0;
  /// Where to write a copy of the app's icon for the desktop, if anywhere.
  std::filesystem::path icon;
  /// How many sources to render at once; 0 is one per core.
  unsigned jobs = 0;
};

/// Writes "resources.pak", and the bundles with their manifest in "localbundles". Throws an Error that lists every
/// faulty source, and then writes nothing.
void PackContent(const Options& options, Cache& cache);

}  // namespace Pack
