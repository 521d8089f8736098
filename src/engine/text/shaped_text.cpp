/*
 * Turns styled characters into clusters of glyphs, one paragraph at a time. Each character gets a
 * bidi level and a font, the paragraph is cut where either changes, and each run is shaped with
 * the whole paragraph as its context. All paragraphs add to one list of glyphs, into which
 * clusters point by index. Clusters are left in reading order, because their order on screen
 * depends on where lines break.
 */
#include "engine/text/shaped_text.h"

#include <fribidi.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace Engine {
namespace {

/// The no-break space is not among these.
constexpr std::u32string_view kSpaces = U" \t\r\u2009\u200B";
constexpr std::u32string_view kBreakingPunctuation = U"-/\u2010\u2013\u2014";

bool IsAmong(std::u32string_view set, char32_t character) { return set.find(character) != set.npos; }

/// Which way a paragraph runs, and each of its characters.
struct Directions {
  std::vector<FriBidiLevel> levels;
  bool rightToLeft = false;
};

Directions FindDirections(std::u32string_view paragraph) {
  if (paragraph.empty()) return {};
  // Both types hold one 32-bit code point, so the text is read in place.
  const auto* characters = reinterpret_cast<const FriBidiChar*>(paragraph.data());
  const int length = std::ssize(paragraph);
  std::vector<FriBidiCharType> types(length);
  std::vector<FriBidiBracketType> brackets(length);
  std::vector<FriBidiLevel> levels(length);
  fribidi_get_bidi_types(characters, length, types.data());
  fribidi_get_bracket_types(characters, length, types.data(), brackets.data());
  // Neutral to begin with, so the first strongly directed letter decides; the call below writes
  // the outcome back here.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  // The result is the highest level plus one, so zero means failure.
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data())) {
    throw std::bad_alloc();
  }
  return {std::move(levels), FRIBIDI_IS_RTL(direction) != 0};
}

/// Marks and joiners stay in the font of their letter, or they could not attach to it.
bool ClingsToPrevious(char32_t character) {
  // Nonspacing marks are NSM, and invisible joiners are among the BN characters.
  const FriBidiCharType type = fribidi_get_bidi_type(character);
  return type == FRIBIDI_TYPE_NSM || type == FRIBIDI_TYPE_BN;
}

/// Cuts one paragraph into runs of one font and direction, and shapes those.
class ParagraphShaper {
 public:
  ParagraphShaper(std::u32string_view characters, std::span<const int> styleOf, ShapedText& text)
      : _characters(characters), _styleOf(styleOf), _directions(FindDirections(characters)), _text(text) {}

  ShapedParagraph Shape(const FontFamily& family) && {
    const std::vector<const Font*> fonts = PickFonts(family);
    const std::vector<FriBidiLevel>& levels = _directions.levels;
    // A run holds at least the character at its start, so the loop moves on each time.
    for (int begin = 0, end = 0; begin < std::ssize(_characters); begin = end) {
      while (end < std::ssize(_characters) && fonts[end] == fonts[begin] && levels[end] == levels[begin]) ++end;
      ShapeRun(*fonts[begin], begin, end);
    }
    return {std::move(_clusters), _directions.rightToLeft};
  }

 private:
  std::vector<const Font*> PickFonts(const FontFamily& family) const {
    std::vector<const Font*> fonts;
    for (size_t i = 0; i < _characters.size(); ++i) {
      // A mark that the previous font lacks is picked from the family like any other character.
      const bool clings = i > 0 && ClingsToPrevious(_characters[i]) && fonts.back()->Has(_characters[i]);
      // Of the style only the weight matters here, so a change of colour or size alone does not
      // cut a run, and letters still join across it.
      fonts.push_back(clings ? fonts.back() : &family.Pick(_characters[i], _text.styles[_styleOf[i]].bold));
    }
    return fonts;
  }

  void ShapeRun(const Font& font, int begin, int end) {
    const bool rightToLeft = _directions.levels[begin] % 2 == 1;
    const size_t firstCluster = _clusters.size();
    // Matches no character index, so the first glyph starts a cluster and `back()` below has one
    // to return.
    int character = -1;
    for (const ShapedGlyph& glyph : font.Shape(_characters, begin, end, rightToLeft)) {
      // Successive glyphs for the same character belong together, such as a letter and a mark
      // drawn as two glyphs.
      if (std::exchange(character, glyph.character) != glyph.character) StartCluster(font, character);
      GlyphCluster& cluster = _clusters.back();
      cluster.advance += glyph.advance;
      // A space keeps its advance but stores no glyph, which leaves its cluster with a count of
      // zero.
      if (cluster.isSpace) continue;
      _text.glyphs.push_back(glyph);
      ++cluster.glyphCount;
    }
    // Glyphs come from left to right, which is backwards for this run. Only the clusters turn
    // round: the glyphs within each stay in drawing order, and their indices still hold.
    if (rightToLeft) std::reverse(_clusters.begin() + firstCluster, _clusters.end());
  }

  void StartCluster(const Font& font, int character) {
    const bool isSpace = IsAmong(kSpaces, _characters[character]);
    // The whole cluster takes the style of its first character, even when a ligature spans a
    // change of style.
    _clusters.push_back({.font = &font,
                         .firstGlyph = static_cast<int>(_text.glyphs.size()),
                         .style = _styleOf[character],
                         .level = _directions.levels[character],
                         .isSpace = isSpace,
                         .mayBreakAfter = isSpace || IsAmong(kBreakingPunctuation, _characters[character])});
  }

  std::u32string_view _characters;
  std::span<const int> _styleOf;
  Directions _directions;
  ShapedText& _text;
  std::vector<GlyphCluster> _clusters;
};

}  // namespace

ShapedText ShapedText::Shape(const RichText& text, const FontFamily& fonts) {
  ShapedText shaped{.styles = text.styles};
  const std::u32string_view characters = text.characters;
  if (characters.empty()) return shaped;
  // The `<=` lets a line feed at the end open one more, empty paragraph: "a\n" gives two.
  for (size_t begin = 0, end = 0; begin <= characters.size(); begin = end + 1) {
    end = std::min(characters.find(U'\n', begin), characters.size());
    ParagraphShaper shaper(characters.substr(begin, end - begin), std::span(text.styleOf).subspan(begin), shaped);
    shaped.paragraphs.push_back(std::move(shaper).Shape(fonts));
  }
  return shaped;
}

}  // namespace Engine
