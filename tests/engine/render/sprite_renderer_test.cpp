/*
 * Checks what sprite renderers and masks put on the screen, mostly by probing colours at world
 * points after each change. The sprites come from the sheet "art" of `RenderTest`, where ten
 * pixels make a unit, or from textures made on the spot. Some tests look at the whole picture, the
 * number of draw calls or the log instead.
 */
#include "engine/render/sprite_mask.h"
#include "render_test.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using SpriteRendererTest = RenderTest;

TEST_F(SpriteRendererTest, DrawsUprightAroundItsPivotAndMirrorsThere) {
  auto& renderer = Add(R"("sprite": "art")", {1, 1, 0});
  ExpectPixels({{{1.5f, 1.5f}, kRed}, {{2.5f, 1.5f}, kGreen}, {{1.5f, 2.5f}, kBlue}, {{0.5f, 1.5f}, kBlack}});
  EXPECT_EQ(renderer.bounds(), (Bounds{{2, 2, 0}, {2, 2, 0}}));

  renderer.SetFlip(true, false);
  // The mirror stands at the pivot, the sprite's lower left corner at x 1, so the sprite now spans
  // -1 to 1 instead of 1 to 3.
  ExpectPixels({{{0.5f, 1.5f}, kRed}, {{-0.5f, 1.5f}, kGreen}, {{1.5f, 1.5f}, kBlack}});
  EXPECT_EQ(renderer.bounds(), (Bounds{{0, 2, 0}, {2, 2, 0}}));
}

TEST_F(SpriteRendererTest, OrdersBySortingOrderThenDepthThenAge) {
  auto& red = AddSquare(kRed, {0, 0, 1});
  auto& green = AddSquare(kGreen, {0, 0, 2});
  ExpectPixels({{{0, 0}, kRed}});

  green.transform().SetPosition({0, 0, 1});
  // Switching red off and on must not make it the younger one: at equal depth green, created
  // later, is on top.
  red.entity().SetActive(false);
  red.entity().SetActive(true);
  ExpectPixels({{{0, 0}, kGreen}});

  red.transform().SetPosition({0, 0, 9});
  red.SetSortingOrder(1);
  ExpectPixels({{{0, 0}, kRed}});
}

TEST_F(SpriteRendererTest, SlicedKeepsItsBorderAndShrinksItOnlyWhenItMust) {
  auto& renderer = Add(R"("sprite": "art#frame", "size": [8, 4])");
  ExpectPixels(
      {{{-3.2f, 0}, kRed}, {{-2.5f, 0}, kGreen}, {{2.5f, 0.7f}, kGreen}, {{0, 1.2f}, kRed}, {{4.2f, 0}, kBlack}});

  // Borders of 1 unit at top and bottom do not fit a height of 1, so they shrink to half a unit
  // each and leave no green between them.
  renderer.SetSize({8, 1});
  ExpectPixels({{{0, 0.2f}, kRed}, {{0, -0.3f}, kRed}, {{0, 0.7f}, kBlack}});
}

TEST_F(SpriteRendererTest, TiledRepeatsFromItsCornerAndCutsTheLastTile) {
  // Tiles of 2 by 2 start at x -100000 and y 0, and the area ends at 3 both ways, so the last
  // column, from 2 to 4, is cut in half.
  Add(R"("sprite": "art#quarters", "drawMode": "Tiled", "size": [100003, 3])", {-100000, 0, 0});
  ExpectPixels({{{-3.5f, 0.5f}, kRed},
                {{-2.5f, 0.5f}, kGreen},
                {{0.5f, 1.5f}, kBlue},
                {{2.7f, 2.7f}, kRed},
                {{3.5f, 0.5f}, kBlack}});
}

TEST_F(SpriteRendererTest, EdgesTakeNoColourFromClearPixels) {
  Pixmap picture(22, 22, Pixel(kGreen, 0));
  picture.Paste({20, 20, Pixel(kRed)}, 1, 1);
  auto& renderer = Add("");
  // At seven pixels to a unit and turned by 20 degrees, sampling mixes the red edge with its clear
  // green neighbours.
  renderer.SetSprite(Sprite::Create(Texture::Create(picture), {.rect = picture.area(), .pixelsPerUnit = 7}));
  renderer.transform().SetAngle(20);

  const Pixmap shot = Screenshot();
  EXPECT_TRUE(std::ranges::all_of(shot.pixels(), [](Color32 pixel) { return pixel.g == 0; }));
}

TEST_F(SpriteRendererTest, ATurnedSpriteHasSmoothEdgesAndKeepsItsArea) {
  AddSquare(kRed, {}, 5).transform().SetAngle(20);
  const Pixmap shot = Screenshot();
  int partlyCovered = 0;
  float area = 0;
  for (const Color32 pixel : shot.pixels()) {
    partlyCovered += pixel.r > 30 && pixel.r < 225;
    area += pixel.ToColor().r;
  }
  EXPECT_GT(partlyCovered, 100);
  // The square is 50 pixels wide, and red stands for coverage, so the sum is its area.
  EXPECT_NEAR(area, 50 * 50, 5);
}

TEST_F(SpriteRendererTest, LargeOpaqueSpritesStillFade) {
  AddSquare(kRed, {0, 0, 1}, 8);
  auto& front = AddSquare(kBlue, {}, 8);
  ExpectPixels({{{0, 0}, kBlue}});
  // The sheet marks this sprite as opaque, but a half-clear tint must still let the red behind it
  // through.
  front.SetColor(Color::kBlue.WithAlpha(0.5f));
  ExpectPixels({{{0, 0}, 0x800080}});
}

TEST_F(SpriteRendererTest, MasksActOnlyOnRenderersThatAskWhateverTheirDepth) {
  auto& renderer = AddSquare(kRed, {}, 8);
  // The mask is 4 units wide but solid only from x -1.8 to 0, so 1 lies in its clear part and -3
  // outside it altogether.
  auto& mask = Add<SpriteMask>(R"("sprite": "art#leftHalf", "size": 4)", {0, 0, -1});
  ExpectPixels({{{-1, 0}, kRed}, {{1, 0}, kRed}});

  renderer.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  ExpectPixels({{{-1, 0}, kRed}, {{1, 0}, kBlack}, {{-3, 0}, kBlack}});

  renderer.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  ExpectPixels({{{-1, 0}, kBlack}, {{1, 0}, kRed}, {{-3, 0}, kRed}});

  mask.SetEnabled(false);
  // The renderer still asks to be outside masks, and with none left it is seen there again.
  ExpectPixels({{{-1, 0}, kRed}});
}

TEST_F(SpriteRendererTest, SpritesOfOnePageShareADrawCallWhateverTheirTint) {
  for (int i = 0; i < 20; ++i) {
    // Squares and frames alternate in creation and share a depth pairwise, so grouping them by
    // material would break their order.
    AddSquare(0x0a0a0a * i, {0, 0, i});
    Add(R"("sprite": "art#frame", "material": {"properties": {"_Color": "#ff8000"}})", {0, 0, i});
  }
  EXPECT_EQ(DrawCalls(), 1);
}

TEST_F(SpriteRendererTest, ShowsTheLowerLeftPartOfATexture) {
  const auto texture = Texture::Create(Quarters(40));
  Add("").SetSprite(Sprite::Create(texture, {.rect = {0, 0, 40, 20}, .pixelsPerUnit = 10}));
  ExpectPixels({{{-1, 0.5f}, kRed}, {{1, 0.5f}, kGreen}, {{0, 1.5f}, kBlack}});
  EXPECT_THROW(Sprite::Create(texture, {.rect = {0, 0, 41, 20}}), ArgumentError);
}

TEST_F(SpriteRendererTest, PagesAreNotTouchedUntilDrawnAndADamagedOneIsLoggedOnce) {
  AddFile("atlas.png", "damaged");
  AddSquare(kRed);
  Step(3);
  EXPECT_FALSE(context.has_value());
  EXPECT_THAT(log.errors(), testing::IsEmpty());

  ExpectPixels({{{0, 0}, kBlack}});
  Screenshot();
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("atlas.png")));
}

TEST_F(SpriteRendererTest, ASpriteIsAlsoATextureOfItsOwnPixels) {
  EXPECT_EQ(content().Require<Texture>("art#quarters")->ReadPixels(), Quarters(20));
  EXPECT_EQ(content().Require<Sprite>("art"), content().Require<Sprite>("art#quarters"));
  EXPECT_FALSE(content().Load<Sprite>("art#missing"));

  // The sprite would end at 120 + 9 = 129, beyond the page's 128 pixels.
  AddFile("bad.sheet",
          R"({"pages": [{"file": "atlas.png", "size": [128, 64]}], "sprites": {"a": {"rect": [120, 0, 9, 9]}}})");
  EXPECT_THROW(content().Load<Sprite>("bad"), ContentError);
}

}  // namespace
}  // namespace Engine
