/*
 * Follows text from markup to placed glyphs: RichText parses it, ShapedText shapes it with the
 * fonts of the text system, and TextLayout arranges it in a rectangle. Expected widths are mostly
 * measured with the same fonts, and glyphs are compared with glyphs, so few expectations depend on
 * the numbers of one font. The atlas, which stores glyph images on pages, is tested on its own at
 * the end.
 */
#include "engine/text/text_layout.h"

#include "engine/text/text_system.h"
#include "support/ui_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// Shaping needs the fonts of a running TextSystem, hence the UiTest base; the tests that only
// parse markup or refuse a font do without it.
class TextLayoutTest : public UiTest {
 protected:
  static ShapedText Shape(std::string_view markup) {
    return ShapedText::Shape(RichText::Parse(markup), Use<TextSystem>().fonts());
  }

  // The rectangle starts at (0, 0) and y points up, so with upper alignment the first line lies
  // just below y = height.
  static TextLayout Arrange(std::string_view markup, float width, TextFormat format = {}, float height = 500) {
    return TextLayout::Arrange(Shape(markup), format, {0, 0, width, height});
  }

  static float WidthOf(std::string_view markup) { return TextLayout::Measure(Shape(markup), {}, kInfinity).x; }

  // Gives glyphs from left to right as drawn, without the spaces. A width of 0 must leave the text
  // unwrapped, since the orders expected below hold for a single line.
  static std::vector<uint32_t> GlyphsOf(std::string_view markup) {
    std::vector<uint32_t> indices;
    for (const PlacedGlyph& glyph : Arrange(markup, 0).glyphs) indices.push_back(glyph.index);
    return indices;
  }
};

TEST(RichTextTest, TagsNestAndOverlap) {
  // The b tag closes while the colour opened inside it goes on, so tags need not close in reverse
  // order.
  const RichText rich = RichText::Parse(R"(a<b>b<color=#ff0000>c</b><size=50%>d<link="faq">é</link></size></color>f)");
  ASSERT_EQ(rich.characters, U"abcdéf");
  std::vector<TextStyle> styles;
  // styleOf holds one index into styles for each character.
  for (const int style : rich.styleOf) styles.push_back(rich.styles[style]);
  EXPECT_THAT(styles, ElementsAre(TextStyle{}, TextStyle{.bold = true}, TextStyle{.bold = true, .color = Color::kRed},
                                  TextStyle{.color = Color::kRed, .scale = 0.5f},
                                  TextStyle{.color = Color::kRed, .scale = 0.5f, .link = "faq"}, TextStyle{}));
}

TEST(RichTextTest, WhatIsNoTagIsShown) {
  // A closing tag with nothing to close stays visible, as do unknown colours and sizes that are
  // negative, infinite or in another unit. In the second case the first bracket is text and the
  // tag after it still works.
  const std::pair<std::string_view, std::u32string_view> cases[] = {
      {"1 < 2 > 0", U"1 < 2 > 0"},
      {"<<b>x", U"<x"},
      {"<color=pink>x</b><", U"<color=pink>x</b><"},
      {"<size=-3><size=inf><size=3em><>", U"<size=-3><size=inf><size=3em><>"},
      {"a<br>b", U"a\nb"},
      {"a\xff", U"a\uFFFD"},
  };
  for (const auto& [markup, shown] : cases) EXPECT_TRUE(RichText::Parse(markup).characters == shown) << markup;
}

TEST(FontTest, RefusesWhatIsNoFont) { EXPECT_THROW(Font("not a font"), std::runtime_error); }

TEST_F(TextLayoutTest, EveryLanguageHasItsLetters) {
  for (const char* text :
       {"Ąžuolėlį ųūčęš", "Şığ İçöü", "Ёжик съел щуку", "æøå ßœñã", "مرحبًا، ١٢٣؟", "<b>ЖİĄ مرحبا</b>"}) {
    // Glyph 0 is what a font shows for a letter it lacks.
    EXPECT_THAT(GlyphsOf(text), testing::Each(testing::Ne(0u))) << text;
  }
}

TEST_F(TextLayoutTest, BreaksLines) {
  const float two = WidthOf("aaa bbb");
  EXPECT_EQ(Arrange("aaa bbb", two).lineCount, 1);
  // Spaces at the end of a line do not count towards its width.
  EXPECT_EQ(Arrange("aaa bbb   ", two).lineCount, 1);
  EXPECT_EQ(Arrange("aaa bbb", two - 1).lineCount, 2);
  EXPECT_EQ(Arrange("aaa bbb", two - 1, {.wrap = false}).lineCount, 1);
  EXPECT_EQ(Arrange("a\n\nb", two).lineCount, 3);
  EXPECT_EQ(Arrange("", two).lineCount, 0);
  // A word with no place to break is split between letters when even one letter is too wide.
  EXPECT_EQ(Arrange("www", 1).lineCount, 3);
  // The line may break after the hyphen, which leaves it on the first and wider line.
  EXPECT_FLOAT_EQ(Arrange("aaa-bb", WidthOf("aaa-b")).bounds.width, WidthOf("aaa-"));
  // The no-break space holds its neighbours together, so the break falls at the ordinary space.
  EXPECT_FLOAT_EQ(Arrange("a b\u00A0ccc", WidthOf("b\u00A0ccc")).bounds.width, WidthOf("b\u00A0ccc"));
}

TEST_F(TextLayoutTest, AlignsAndMirrorsForRightToLeft) {
  const Rect english = Arrange("Hello", 400, {.alignment = Alignment::UpperLeft}).bounds;
  EXPECT_EQ(english.xMin(), 0);
  EXPECT_FLOAT_EQ(english.yMax(), 500);
  EXPECT_FLOAT_EQ(Arrange("مرحبا", 400, {.alignment = Alignment::UpperLeft}).bounds.xMax(), 400);
  // The default format centres both ways: half of 400 by 500 is (200, 250), compared in hundreds.
  EXPECT_TRUE(Approximately(Arrange("Hello\nyou", 400).bounds.center() / 100.f, Vector2(2, 2.5f)));
}

TEST_F(TextLayoutTest, ArabicJoinsAndRunsLeftwardsAroundItsDigits) {
  EXPECT_NE(GlyphsOf("عع").back(), GlyphsOf("ع").back());
  // A colour change between two letters must not stop them from joining.
  EXPECT_EQ(GlyphsOf("ع<color=#ff0000>ع</color>"), GlyphsOf("عع"));
  const auto glyph = [](std::string_view letter) { return GlyphsOf(letter).at(0); };
  // Arabic runs leftwards, so the last letter comes first, but the digits inside keep their order
  // of 1, 2.
  EXPECT_THAT(GlyphsOf("ع 12 د"), ElementsAre(glyph("د"), glyph("1"), glyph("2"), glyph("ع")));
  // A paragraph that starts with a Latin letter runs rightwards, and only the Arabic stretch
  // within it is reversed.
  EXPECT_THAT(GlyphsOf("a ع د b"), ElementsAre(glyph("a"), glyph("د"), glyph("ع"), glyph("b")));
  // The word that is read first stays on the first line.
  EXPECT_EQ(Arrange("ع د", WidthOf("ع")).glyphs.front().index, glyph("ع"));
}

TEST_F(TextLayoutTest, ShrinksToFitWithoutSplittingWords) {
  const TextFormat format{.size = 36, .minSize = 10.f};
  // Measured in the default format, which must therefore have the same size of 36 for the ratios
  // below to hold.
  const float width = WidthOf("Lantern");
  EXPECT_EQ(Arrange("Lantern", width, format).size, 36);
  // The size follows the width in fine steps: 36 * 0.51 is 18.36.
  EXPECT_NEAR(Arrange("Lantern", width * 0.51f, format).size, 36 * 0.51f, 0.05f);
  EXPECT_EQ(Arrange("Lantern", 1, format).size, 10);
  EXPECT_NEAR(Arrange("a\nb\nc", width, format, 60).bounds.height, 60, 0.2f);
}

TEST_F(TextLayoutTest, FindsALinkOnEachOfItsLines) {
  const TextLayout layout =
      Arrange(R"(see <link="terms">our terms</link>)", WidthOf("see our"), {.alignment = Alignment::UpperLeft});
  EXPECT_EQ(layout.LinkAt({10, 480}), None);
  // The link wraps after its first word, so it covers two separate stretches: this one at the end
  // of the top line and the one at the start of the second.
  EXPECT_EQ(layout.LinkAt({WidthOf("see o"), 480}), Some<std::string>("terms"));
  EXPECT_EQ(layout.LinkAt({10, 430}), Some<std::string>("terms"));
  EXPECT_EQ(layout.LinkAt({10, 380}), None);
}

TEST_F(TextLayoutTest, TheAtlasKeepsGlyphsApartAcrossPages) {
  GlyphAtlas atlas;
  const Font& font = *Use<TextSystem>().fonts().regular.front();
  std::vector<AtlasGlyph> placed;
  for (uint32_t glyph = 10; glyph < 150; ++glyph) {
    // The resolution for such a huge size makes the glyphs big enough for the 140 of them to need
    // more than one page.
    const AtlasGlyph added = atlas.Find(font, glyph, GlyphAtlas::ResolutionFor(5000));
    // A glyph without a page has no place that could overlap another.
    if (!added.page) continue;
    for (const AtlasGlyph& other : placed) ASSERT_FALSE(other.page == added.page && other.uv.Overlaps(added.uv));
    placed.push_back(added);
  }
  EXPECT_NE(placed.front().page, placed.back().page);
}

}  // namespace
}  // namespace Engine
