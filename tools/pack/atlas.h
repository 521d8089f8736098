#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/cache.h"
#include "pack/files.h"
#include "pack/sprites.h"

namespace Pack {

/// Each sheet's sprites, by the sheet's path.
using Sheets = std::map<std::string, std::vector<Sprite>>;

/// The sheets' files and the pages that they share, "atlases/<name>_<number>.png". Pages fill in the order of the
/// paths, so that the things of one folder, which are seen together, are drawn together.
Files BuildAtlas(const std::string& name, const Sheets& sheets, Cache& cache);

}  // namespace Pack
