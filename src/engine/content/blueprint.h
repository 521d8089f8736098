// The loader's own view of a template. Nothing outside this folder needs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "engine/content/type_registry.h"
#include "engine/system/json_fwd.h"

namespace Engine {

/// One entity of a template, with its types looked up, ready to be built any number of times.
struct Blueprint {
  struct Part {
    TypeRegistry::ComponentFactory add;
    std::string_view key;
    const Json* fields;
  };

  std::string name;
  std::string_view file;
  std::string extends;
  Vector3 position{0, 0, 0};
  Vector3 eulerAngles{0, 0, 0};
  Vector3 scale{1, 1, 1};
  int layer = 0;
  bool active = true;
  bool isTemplateRoot = false;
  std::vector<Part> components;
  std::vector<Blueprint> children;
};

/// Throws a ContentError that names the file.
Json ParseContentFile(std::string_view text, std::string_view file);

}  // namespace Engine
