#pragma once

#include <vector>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace Engine {

/// Glyphs that no line break may part, such as a letter and its marks.
struct GlyphCluster {
  const Font* font = nullptr;
  int firstGlyph = 0;  ///< In `ShapedText::glyphs`.
  int glyphCount = 0;
  int style = 0;      ///< In `ShapedText::styles`.
  int level = 0;      ///< Depth of nesting between the two directions; odd levels run right to left.
  float advance = 0;  ///< In ems.
  bool isSpace = false;
  bool mayBreakAfter = false;
};

/// The text between two line feeds.
struct ShapedParagraph {
  std::vector<GlyphCluster> clusters;  ///< In reading order.
  bool rightToLeft = false;
};

/// A text as glyphs: everything about it that depends on neither its size nor its box.
struct ShapedText {
  /// The result points into the family's fonts.
  static ShapedText Shape(const RichText& text, const FontFamily& fonts);

  std::vector<ShapedParagraph> paragraphs;
  std::vector<ShapedGlyph> glyphs;
  std::vector<TextStyle> styles;
};

}  // namespace Engine
