#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "core/namespaces.h"

namespace Engine {

/// The surface that the app is shown on.
class IScreen {
 public:
  virtual ~IScreen() = default;

  /// In pixels, at least 1 x 1. It can change between frames.
  virtual glm::ivec2 size() const = 0;
  /// Keeps the display from sleeping, or leaves that to the system's setting, as at the start.
  virtual void SetKeepAwake(bool keepAwake) = 0;
};

/// Reads a size such as "1280x720". Throws ArgumentError for anything else, and for a size that no screen has.
glm::ivec2 ParseScreenSize(std::string_view text);

}  // namespace Engine
