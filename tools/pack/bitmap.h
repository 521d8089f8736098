#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Pack {

/// A colour that is not multiplied by its alpha.
struct Pixel {
  uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

/// A picture in memory, with its top row first.
class Bitmap {
 public:
  explicit Bitmap(glm::ivec2 size) : _size(size), _pixels(static_cast<size_t>(size.x) * size.y) {}

  static Bitmap FromPng(std::string_view png);
  std::string ToPng() const;

  glm::ivec2 size() const { return _size; }
  Pixel& at(int x, int y) { return _pixels[y * _size.x + x]; }
  const Pixel& at(int x, int y) const { return _pixels[y * _size.x + x]; }

  bool IsOpaque() const;
  Bitmap Cut(glm::ivec2 corner, glm::ivec2 size) const;

 private:
  glm::ivec2 _size;
  std::vector<Pixel> _pixels;
};

}  // namespace Pack
