/*
 * Draws quads through a `DrawList` and checks the colours of single pixels in the picture. The
 * fixture registers itself as an overlay, so that drawing a frame calls `DrawOverlay`, which runs
 * the function a test has put in `draw`. `Fill` sets the state and then adds one quad with it.
 */
#include "render_test.h"

namespace Engine {
namespace {

/// An overlay that draws whatever the test says. World unit 0 is pixel 50.
class DrawListTest : public RenderTest, public IOverlay {
 protected:
  DrawListTest() { Use<RenderSystem>().AddOverlay(*this); }

  int overlayOrder() const override { return 0; }
  void DrawOverlay(DrawList& list) override { draw(list); }

  static void Fill(DrawList& list, const DrawState& state, const Rect& rect, Color color = Color::kWhite) {
    list.Use(state);
    list.AddQuad(Affine{}, rect, kWholeTexture, color);
  }

  static constexpr Rect kScreen{0, 0, 100, 100};
  std::function<void(DrawList&)> draw;
};

TEST_F(DrawListTest, ClipsToARectangleAndForgetsItAfterwards) {
  draw = [](DrawList& list) {
    // The clip ends at pixel 30 in x and starts at pixel 60 in y, which are world -2 and 1, so the
    // first two probes fall half a pixel on either side of its edge.
    Fill(list, {.clip = Rect{-20, 60, 50, 500}}, kScreen, Color::kRed);
    // A clip of negative width hides the whole quad; turned round, it would show blue from pixel
    // 40 to 50, where the probe at (-0.5, 0.5) looks.
    Fill(list, {.clip = Rect{50, 50, -10, 10}}, kScreen, Color::kBlue);
    Fill(list, {}, {90, 0, 10, 10}, Color::kGreen);
  };
  ExpectPixels({{{-2.05f, 1.05f}, kRed},
                {{-1.95f, 1.05f}, kBlack},
                {{-3, 0.95f}, kBlack},
                {{-0.5f, 0.5f}, kBlack},
                {{4.5f, -4.5f}, kGreen}});
}

TEST_F(DrawListTest, MasksNestAndClose) {
  draw = [](DrawList& list) {
    const Rect left{0, 0, 50, 100};
    const Rect bottom{0, 0, 100, 50};
    Fill(list, {.stencil = Stencil::OpenMask(0)}, left);
    Fill(list, {.stencil = Stencil::OpenMask(1)}, bottom);
    Fill(list, {.stencil = Stencil::InsideMasks(2)}, kScreen, Color::kRed);
    Fill(list, {.stencil = Stencil::CloseMask(1)}, bottom);
    Fill(list, {.stencil = Stencil::InsideMasks(1)}, {0, 40, 100, 20}, Color::kGreen);
  };
  // The left mask is still open when the callback ends, so the second frame matches only if the
  // stencil starts afresh.
  for (int frame = 0; frame < 2; ++frame) {
    ExpectPixels({{{-2, -2}, kRed},
                  {{2, -2}, kBlack},
                  {{-2, 2}, kBlack},
                  {{-2, -0.5f}, kGreen},
                  {{-2, 0.5f}, kGreen},
                  {{2, 0}, kBlack}});
  }
}

TEST_F(DrawListTest, HolesInALayerShowWhatLiesBeneathIt) {
  camera.SetBackgroundColor(Color::kWhite);
  draw = [](DrawList& list) {
    list.BeginLayer();
    Fill(list, {}, kScreen, Color::kBlack.WithAlpha(0.5f));
    Fill(list, {.blend = Blend::Erase}, {10, 10, 20, 20});
    Fill(list, {.blend = Blend::Erase}, {70, 10, 20, 20}, Color::kWhite.WithAlpha(0.5f));
    list.EndLayer();
    Fill(list, {}, {45, 45, 10, 10}, Color::kRed);
  };
  for (int frame = 0; frame < 2; ++frame) {
    // (3, -3) is pixel (80, 20), where half of the layer's alpha of 0.5 was erased: black at 0.25
    // over white gives 191, or 0xbf.
    ExpectPixels({{{-3, -3}, kWhite}, {{3, -3}, 0xbfbfbf}, {{-3, 3}, 0x808080}, {{0, 0}, kRed}});
  }
}

TEST_F(DrawListTest, ShowsWhatWasWrittenToATextureSinceTheLastFrame) {
  const auto texture = Texture::Create(Quarters(100));
  draw = [&](DrawList& list) { Fill(list, {.texture = texture.get()}, kScreen); };
  for (const auto& [y, rgb] : {std::pair(10, kGreen), std::pair(80, kRed)}) {
    // A frame is drawn before each write, so the texture has already been used with its old
    // pixels.
    Screenshot();
    texture->WritePixels({10, 10, Pixel(rgb)}, 10, y);
  }
  ExpectPixels({{{-3.5f, -3.5f}, kGreen}, {{-3.5f, 3.5f}, kRed}, {{-2, 3.5f}, kBlue}});
  EXPECT_THROW(content().Require<Texture>("art")->WritePixels({1, 1}, 0, 0), InvalidStateError);
}

}  // namespace
}  // namespace Engine
