#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/errors.h"
#include "core/math.h"

namespace Engine {

/// A block of whole pixels, measured from the lower-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  /// Throws `ArgumentError` unless `part` has pixels and all of them lie inside.
  void Require(const PixelRect& part) const;
  /// Where such a part lies, from 0 to 1.
  Rect ShareOf(const PixelRect& part) const;

  bool operator==(const PixelRect&) const = default;
};

/// A picture in memory. Row 0 is the bottom row, and colours are not multiplied by their alpha.
class Pixmap {
 public:
  /// The longest side of any picture: what every phone can hold as a texture.
  static constexpr int kMaxSide = 4096;

  static constexpr bool IsValidSize(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
  }

  Pixmap() = default;
  /// Throws `ArgumentError` for a side outside 1..kMaxSide.
  Pixmap(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _pixels.empty(); }
  PixelRect area() const { return {0, 0, _width, _height}; }
  std::span<Color32> pixels() { return _pixels; }
  std::span<const Color32> pixels() const { return _pixels; }

  /// These throw `ArgumentError` outside the picture.
  std::span<Color32> Row(int y);
  std::span<const Color32> Row(int y) const;
  Color32& At(int x, int y);
  Color32 At(int x, int y) const;
  Pixmap Cropped(const PixelRect& part) const;
  void Paste(const Pixmap& source, int x, int y);

  /// A smoothly stretched or shrunk copy.
  Pixmap Scaled(int width, int height) const;

  /// Convert to and from the form in which the graphics device holds pictures.
  void Premultiply();
  void Unpremultiply();

  bool operator==(const Pixmap&) const = default;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Color32> _pixels;
};

}  // namespace Engine
