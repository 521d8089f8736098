/*
 * Reads a screen size from text and checks its form and range together.
 */
#include "engine/system/screen.h"

#include <fmt/format.h>

#include <sstream>

#include "core/errors.h"

namespace Engine {

glm::ivec2 ParseScreenSize(std::string_view text) {
  constexpr int kLongestSide = 8192;
  std::istringstream input{std::string(text)};
  glm::ivec2 size{};
  char times = 0;
  input >> size.x >> times >> size.y;
  // Reading the last number up to the end sets eof, so "1280x720p" is refused. A missing number
  // leaves 0, which is below the least side.
  if (!input.eof() || times != 'x' || std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLongestSide) {
    throw ArgumentError(fmt::format("`{}` is no size such as 1280x720, with sides up to {}", text, kLongestSide));
  }
  return size;
}

}  // namespace Engine
