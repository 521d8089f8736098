#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/save/layout_record.h"
#include "game/save/save_file.h"

namespace Engine {
class Content;
}

namespace Vozira {

/// The house of a first start, read from one layout for each room. docs/saving.md has their form.
struct DefaultHouse {
  static constexpr std::string_view kFolder = "resources/default_house";

  /// Gives every thing a new id. Throws ContentError.
  static DefaultHouse Read(const Content& content);

  SaveFiles ToSaveFiles() const;

  std::vector<std::shared_ptr<LayoutRecord>> records;
};

}  // namespace Vozira
