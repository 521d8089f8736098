#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace Engine {

/// One glyph of a shaped run. Lengths are in ems, so a run is shaped once for every size.
struct ShapedGlyph {
  uint32_t index = 0;  ///< In its font.
  int character = 0;   ///< The first of the characters that it stands for.
  float advance = 0;
  Vector2 offset;
};

/// The picture of one glyph at one size.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                   ///< Pixels from the pen to the left edge.
  int top = 0;                    ///< Pixels from the baseline up to the top edge.
  std::vector<uint8_t> coverage;  ///< Top row first.
};

/// One TrueType or OpenType file: it turns characters into glyphs, and glyphs into pictures.
class Font {
 public:
  /// Throws when the bytes are not a scalable font.
  explicit Font(std::string bytes);
  ~Font();

  bool Has(char32_t character) const;

  /// Shapes `paragraph[begin, end)`, whose neighbours decide how its ends join. Glyphs come from left to right.
  std::vector<ShapedGlyph> Shape(std::u32string_view paragraph, int begin, int end, bool rightToLeft) const;

  GlyphBitmap Rasterize(uint32_t glyph, int pixelsPerEm) const;

 private:
  struct Faces;

  std::string _bytes;  ///< Both libraries read these in place.
  std::unique_ptr<Faces> _faces;
};

/// The fonts of each weight, in the order in which they are asked for a character. Neither list is empty.
struct FontFamily {
  /// The first font that has the character, else the first font, which draws a box for it.
  const Font& Pick(char32_t character, bool isBold) const;

  std::vector<std::shared_ptr<const Font>> regular;
  std::vector<std::shared_ptr<const Font>> bold;
};

}  // namespace Engine
