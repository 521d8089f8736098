#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content/content_source.h"

namespace Engine {

/// The game's fonts under their content paths. The file that includes this is compiled with ZIBO_FONT_FILES.
inline std::shared_ptr<MemorySource> FontFiles() {
  auto source = std::make_shared<MemorySource>();
  std::istringstream files(ZIBO_FONT_FILES);
  for (std::string file; std::getline(files, file, ':');) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    source->Add("fonts/" + std::filesystem::path(file).filename().string(), std::move(bytes).str());
  }
  return source;
}

}  // namespace Engine
