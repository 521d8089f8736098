/*
 * Breaks shaped text into lines and sets them in a box. Arranging first settles the size, by trial
 * when the text may shrink, then breaks the text at that size, aligns the block and each line, and
 * places glyphs with a pen that moves right. Breaking works in reading order; a line's clusters
 * are put in left-to-right order when it is placed, since reordering needs finished lines. Lines
 * are views into the shaped text, which must outlive them.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <span>

namespace Engine {
namespace {

// In ems. The fonts' own line heights differ by half, and a label must keep its shape in every language.
constexpr float kAscent = 1.0f;
constexpr float kDescent = 0.32f;
constexpr float kUnderlineDrop = 0.16f;
constexpr float kUnderlineThickness = 0.06f;

/// A box made as wide as its text must hold that text in spite of rounding.
constexpr float kSlack = 1.0001f;
// Each step halves the range, so ten narrow a span of 24 units to about 0.02.
constexpr int kFittingSteps = 10;

/// A stretch of a paragraph that stands on one baseline.
struct Line {
  std::span<const GlyphCluster> clusters;  ///< Without the spaces at a break.
  bool rightToLeft = false;
  float width = 0;
  float size = 0;      ///< Of its largest letters.
  float baseline = 0;  ///< Down from the top of the text.
};

/// A whole text in lines, at one size.
class Lines {
 public:
  Lines(const ShapedText& text, const TextFormat& format, float size, float maxWidth)
      : _text(text),
        _size(size),
        _spacing(format.lineSpacing),
        _maxWidth(format.wrap && maxWidth > 0 ? maxWidth * kSlack : kInfinity) {
    for (const ShapedParagraph& paragraph : text.paragraphs) Break(paragraph);
  }

  const std::vector<Line>& lines() const { return _lines; }
  Vector2 extent() const { return _extent; }

  // A split word counts as a failure even if the lines have room, so shrinking text gets smaller
  // before it breaks a word.
  bool Fit(Vector2 room) const { return !_splitAWord && _extent.x <= room.x * kSlack && _extent.y <= room.y * kSlack; }

  float SizeOf(const GlyphCluster& cluster) const { return _text.styles[cluster.style].SizeFor(_size); }
  float WidthOf(const GlyphCluster& cluster) const { return cluster.advance * SizeOf(cluster); }

 private:
  void Break(const ShapedParagraph& paragraph) {
    std::span<const GlyphCluster> rest = paragraph.clusters;
    // The body runs at least once, which gives an empty paragraph a line of its own.
    do {
      const size_t count = CountForLine(rest);
      Add(rest.first(count), paragraph.rightToLeft);
      rest = rest.subspan(count);
    } while (!rest.empty());
  }

  /// Spaces may hang over the edge. A word that is longer than a line is split.
  size_t CountForLine(std::span<const GlyphCluster> clusters) {
    float width = 0;
    size_t lastBreak = 0;
    for (size_t i = 0; i < clusters.size(); ++i) {
      width += WidthOf(clusters[i]);
      // Requiring `i > 0` puts at least one cluster on a line, so `Break` ends even when a single
      // letter is too wide. With a limit of 10 and clusters 3 wide, "ab cd" overflows at "c" with
      // 12 and breaks after the space.
      if (width > _maxWidth && !clusters[i].isSpace && i > 0) {
        _splitAWord |= lastBreak == 0;
        return lastBreak > 0 ? lastBreak : i;
      }
      // Noted after the width check, so a cluster that overflows is not itself taken as the place
      // to break.
      if (clusters[i].mayBreakAfter) lastBreak = i + 1;
    }
    return clusters.size();
  }

  void Add(std::span<const GlyphCluster> clusters, bool rightToLeft) {
    while (!clusters.empty() && clusters.back().isSpace) clusters = clusters.first(clusters.size() - 1);
    // A line left without clusters takes the label's size for its height. Others start from 0, so
    // a line of small letters is lower.
    Line line{.clusters = clusters, .rightToLeft = rightToLeft, .size = clusters.empty() ? _size : 0};
    for (const GlyphCluster& cluster : clusters) {
      line.width += WidthOf(cluster);
      line.size = std::max(line.size, SizeOf(cluster));
    }
    line.baseline = kAscent * line.size;
    if (!_lines.empty()) {
      // From baseline to baseline is the descent above plus the ascent below: 3.2 + 10 at size 10.
      // Spacing scales that distance and leaves the first line where it is.
      line.baseline = _lines.back().baseline + (kDescent * _lines.back().size + line.baseline) * _spacing;
    }
    // Baselines run down from the top, so the latest line sets the height.
    _extent = {std::max(_extent.x, line.width), line.baseline + kDescent * line.size};
    _lines.push_back(line);
  }

  const ShapedText& _text;
  float _size;
  float _spacing;
  float _maxWidth;
  std::vector<Line> _lines;
  Vector2 _extent;
  bool _splitAWord = false;
};

float FittedSize(const ShapedText& text, const TextFormat& format, Vector2 room) {
  const auto fits = [&](float size) { return Lines(text, format, size, room.x).Fit(room); };
  // Without a minimum the text keeps its size and may overflow the box.
  if (!format.minSize || fits(format.size)) return format.size;
  // A minimum above the full size is capped, so the search cannot enlarge the text.
  float small = std::min(*format.minSize, format.size);
  float large = format.size;
  for (int step = 0; step < kFittingSteps; ++step) {
    // The large end is known not to fit, but the small end is not tried. Text that fits nowhere in
    // between gets the minimum size and overflows.
    const float middle = (small + large) / 2;
    (fits(middle) ? small : large) = middle;
  }
  return small;
}

/// Reverses every stretch of each level, deepest first, which turns reading order into left-to-right order.
std::vector<GlyphCluster> FromLeftToRight(std::span<const GlyphCluster> line) {
  std::vector<GlyphCluster> clusters(line.begin(), line.end());
  if (clusters.empty()) return clusters;
  // With levels 0 1 1 2 2, "Abc12" becomes "Abc21" and then "A12cb": the digits are turned twice
  // and read forwards again.
  for (int level = std::ranges::max(clusters, {}, &GlyphCluster::level).level; level > 0; --level) {
    const auto reaches = [level](const GlyphCluster& cluster) { return cluster.level >= level; };
    for (auto end = clusters.begin(); end != clusters.end();) {
      const auto begin = std::find_if(end, clusters.end(), reaches);
      // Searching on from the end of the last stretch keeps separate stretches of one level apart.
      end = std::find_if_not(begin, clusters.end(), reaches);
      std::reverse(begin, end);
    }
  }
  return clusters;
}

/// Adds clusters of one style that stand side by side from `pen` on, and moves the pen past them.
void PlaceStretch(const ShapedText& text, std::span<const GlyphCluster> clusters, Vector2& pen, TextLayout& layout) {
  // Needs at least one cluster, which `PlaceLine` ensures.
  const TextStyle& style = text.styles[clusters.front().style];
  const float size = style.SizeFor(layout.size);
  const float left = pen.x;
  for (const GlyphCluster& cluster : clusters) {
    // A pen of its own for the glyphs, whose offsets shift only the picture and not what follows.
    Vector2 glyphPen = pen;
    for (const ShapedGlyph& glyph : std::span(text.glyphs).subspan(cluster.firstGlyph, cluster.glyphCount)) {
      layout.glyphs.push_back({cluster.font, glyph.index, glyphPen + glyph.offset * size, size, style.color});
      glyphPen.x += glyph.advance * size;
    }
    // Moves by the cluster's advance, since a space has width but no glyphs to add up.
    pen.x += cluster.advance * size;
  }
  const auto band = [&](float drop, float height) {
    // With y up, the band starts below the baseline and grows upwards: at size 50 an underline
    // reaches from 8 to 5 units below it.
    return Rect{left, pen.y - drop * size, pen.x - left, height * size};
  };
  if (style.underline) layout.underlines.push_back({band(kUnderlineDrop, kUnderlineThickness), style.color});
  if (style.link) layout.links.push_back({band(kDescent, kDescent + kAscent), *style.link});
}

void PlaceLine(const ShapedText& text, const Line& line, Vector2 pen, TextLayout& layout) {
  const std::vector<GlyphCluster> clusters = FromLeftToRight(line.clusters);
  // Stretches are cut after reordering, so a link whose parts end up apart gets an area for each.
  for (auto begin = clusters.begin(), end = begin; begin != clusters.end(); begin = end) {
    while (end != clusters.end() && end->style == begin->style) ++end;
    PlaceStretch(text, {begin, end}, pen, layout);
  }
}

}  // namespace

TextLayout TextLayout::Arrange(const ShapedText& text, const TextFormat& format, const Rect& box) {
  TextLayout layout{.size = FittedSize(text, format, {box.width, box.height})};
  const Lines lines(text, format, layout.size, box.width);
  const Vector2 before = SpareRoomBefore(format.alignment);
  // The share of the spare height that goes above the text: with 0.5, a text 60 high in a box of
  // 100 starts 20 below the top. Spare height is negative when the text overflows.
  const float top = box.yMax() - (box.height - lines.extent().y) * before.y;
  layout.bounds = {box.x, top - lines.extent().y, lines.extent().x, lines.extent().y};
  layout.lineCount = std::ssize(lines.lines());
  for (const Line& line : lines.lines()) {
    const float left = box.x + (box.width - line.width) * (line.rightToLeft ? 1 - before.x : before.x);
    // Equality holds for the widest line because the extent is a copy of its width. Its left edge
    // becomes that of the bounds.
    if (line.width == lines.extent().x) layout.bounds.x = left;
    PlaceLine(text, line, {left, top - line.baseline}, layout);
  }
  return layout;
}

Vector2 TextLayout::Measure(const ShapedText& text, const TextFormat& format, float width) {
  // Ignores the minimum size. A width of zero or less means no wrapping.
  return Lines(text, format, format.size, width).extent();
}

Option<std::string> TextLayout::LinkAt(Vector2 point) const {
  for (const LinkArea& link : links) {
    // Where areas overlap, the one placed first wins.
    if (link.area.Contains(point)) return link.id;
  }
  return {};
}

}  // namespace Engine
