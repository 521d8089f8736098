#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "engine/text/alignment.h"
#include "engine/text/shaped_text.h"

namespace Engine {

/// How a text is set in its box.
struct TextFormat {
  bool operator==(const TextFormat&) const = default;

  float size = 36;  ///< Of one em, in the units of the box.
  /// When given, the text shrinks as far as this until it fits its box.
  Option<float> minSize;
  /// Left and right change places in a paragraph that runs right to left.
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;  ///< A box without width never wraps.
  float lineSpacing = 1;
};

/// A glyph at its place on a line.
struct PlacedGlyph {
  const Font* font = nullptr;
  uint32_t index = 0;
  Vector2 pen;
  float size = 0;
  Option<Color> color;
};

/// A bar under a stretch of a line.
struct Underline {
  Rect area;
  Option<Color> color;
};

/// The part of a link that lies on one line.
struct LinkArea {
  Rect area;
  std::string id;
};

/// A text broken into lines and placed in a box, y up.
struct TextLayout {
  static TextLayout Arrange(const ShapedText& text, const TextFormat& format, const Rect& box);

  /// The room that the text takes at its full size when no line may be longer than `width`.
  static Vector2 Measure(const ShapedText& text, const TextFormat& format, float width);

  /// The id of the link at a point of the box.
  Option<std::string> LinkAt(Vector2 point) const;

  std::vector<PlacedGlyph> glyphs;  ///< Line by line, from left to right.
  std::vector<Underline> underlines;
  std::vector<LinkArea> links;
  Rect bounds;
  float size = 0;  ///< After fitting.
  int lineCount = 0;
};

}  // namespace Engine
