/*
 * Builds small canvases from JSON text, then judges them by single pixels of a screenshot and by
 * what a raycast hits. The numbers fit a screen of 1000 by 1000 with y pointing up, and the probes
 * mostly sit a few pixels to either side of an expected edge. Several tests change a component
 * between two screenshots, so that only the change can explain the new colour.
 */
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "support/ui_test.h"

namespace Engine {
namespace {

class CanvasTest : public UiTest {
 protected:
  /// A white disc, one unit wide, that slices into a capsule.
  static AssetRef<Sprite> Disc() {
    constexpr int kSide = 100;
    Pixmap picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Measured from the pixel's centre, so the rim fades over about one pixel: pixel (99, 50)
        // lies 49.5 from the middle and gets an alpha of about 0.5, while a corner falls far below
        // 0 and is clamped.
        const float inside = kSide / 2 - Distance(Vector2(x, y) + 0.5f, Vector2(kSide / 2));
        picture.At(x, y) = Color32::From(Color::kWhite.WithAlpha(Clamp01(inside)));
      }
    }
    // Borders of 49 on a side of 100 leave only a 2 by 2 middle to stretch, so the corner pieces
    // keep the round quarters.
    const SpriteLayout layout{.rect = picture.area(), .border = {49, 49, 49, 49}};
    return Sprite::Create(Texture::Create(std::move(picture)), layout);
  }
};

TEST_F(CanvasTest, ClipsAndPunchesHoles) {
  // Box spans y 650 to 850, and Red, 600 tall and centred in it, sticks out above and below. Words
  // lies in front of Red but is no touch target, which is why the raycast can find Red.
  const Entity& page = BuildCanvas(R"(
    "Paper": {"components": {"Image": {}}},
    "Box": {"components": {"RectTransform": {"size": [400, 200], "position": [-250, 250]}, "Clip": {}}, "children": {
      "Red": {"components": {"RectTransform": {"size": [300, 600]}, "Image": {"color": "#ff0000"}}},
      "Words": {"components": {"Text": {"text": "Cut off\nat the\nedges", "fontSize": 75, "touchTarget": false}}}}},
    "Window": {"components": {"RectTransform": {"size": 300, "position": [250, 250]}, "Image": {"color": "#00ff00"},
                              "Clip": {"toGraphic": true}}, "children": {
      "Blue": {"components": {"RectTransform": {"anchor": "StretchBottom", "size": [0, 100]}, "Image": {"color": "#0000ff"}}}}},
    "After": {"components": {"RectTransform": {"size": 200, "position": [0, -250]}, "Image": {"color": "#ffff00"}}})");
  // Sibling order matters here: Hole follows Dim, which it cuts, and precedes Arrow, which must
  // stay whole. Dim is black at 128 of 255, so a white channel under it becomes 255 - 128 = 127,
  // or 7f.
  const Entity& overlay = BuildCanvas(R"(
    "Dim": {"components": {"RectTransform": {"anchor": "StretchBottom", "size": [0, 450]}, "Image": {"color": "#00000080"}}},
    "Hole": {"rotation": 20, "components": {"RectTransform": {"size": [500, 98], "position": [0, -250]},
                                            "Image": {"hole": true, "drawMode": "Sliced", "spriteScale": 4}}},
    "Arrow": {"components": {"RectTransform": {"size": 20, "position": [0, -250]}, "Image": {"color": "#ff00ff"}}})");
  Get<Image>(page, "Window").SetSprite(Disc());
  Get<Image>(overlay, "Hole").SetSprite(Disc());

  const Pixmap picture = Screenshot();
  // The probe at (675, 355) lies about 200 along the turned hole and 39 across it. With a half
  // length of 250 and a radius of 49 the round end starts at 201, so the hole still has its full
  // height there.
  const std::tuple<int, int, std::uint32_t, const char*> pixels[] = {
      {105, 845, 0xff0000, "inside the box"},
      {105, 855, 0xffffff, "clipped"},
      {750, 650, 0x0000ff, "inside the window"},
      {610, 610, 0xffffff, "outside its curve"},
      {750, 800, 0x00ff00, "the window itself"},
      {100, 100, 0x7f7f7f, "dimmed"},
      {550, 260, 0xffff00, "through the hole"},
      {420, 340, 0x7f7f00, "beside the hole"},
      {675, 355, 0xffffff, "where its round end begins"},
      {500, 250, 0xff00ff, "drawn after the hole"},
  };
  for (const auto& [x, y, color, what] : pixels) EXPECT_THAT(picture.At(x, y), IsColor(color)) << what;
  EXPECT_EQ(Use<UiSystem>().Raycast({105, 845})->name(), "Red");
  EXPECT_EQ(Use<UiSystem>().Raycast({105, 855})->name(), "Paper");
  // The hole opens the picture but not the touch: After shows at this point, yet Dim is hit.
  EXPECT_EQ(Use<UiSystem>().Raycast({550, 260})->name(), "Dim");
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAlsoFromAboveTheCanvas) {
  AddCamera();
  Entity& fader = Build(R"({"components": {"CanvasGroup": {"alpha": 0.5}}, "children": {
    "Canvas": {"components": {"Canvas": {}}, "children": {"Sheet": {"components": {"CanvasGroup": {}, "Image": {}}}}}}})");
  // Half of white over black gives 0x80; halving Sheet's own group as well leaves a quarter, 0x40.
  EXPECT_THAT(Screenshot().At(5, 5), IsColor(0x808080));
  Get<CanvasGroup>(fader, "Canvas/Sheet").SetAlpha(0.5f);
  EXPECT_THAT(Screenshot().At(5, 5), IsColor(0x404040));
  fader.Find("Canvas/Sheet")->Destroy();
  Step();
  EXPECT_THAT(Screenshot().At(5, 5), IsColor(0));
}

TEST_F(CanvasTest, FillsShowAShareOfTheImage) {
  AddCamera();
  auto& image = Get<Image>(BuildCanvas(R"("A": {"components": {"Image": {"fillAmount": 0.3}}})"), "A");
  // Each pair straddles the edge of a 0.3 fill, such as x = 300 from the left or 700 from the
  // right. The turning fills start at the top and cover 108 degrees, so the clockwise edge crosses
  // x = 990 near y = 341, between 360 and 320.
  const std::tuple<FillMethod, Vector2Int, Vector2Int> cases[] = {
      {FillMethod::FromLeft, {290, 500}, {310, 500}},  {FillMethod::FromRight, {710, 500}, {690, 500}},
      {FillMethod::FromTop, {500, 710}, {500, 690}},   {FillMethod::FromBottom, {500, 290}, {500, 310}},
      {FillMethod::Clockwise, {990, 360}, {990, 320}}, {FillMethod::Anticlockwise, {5, 995}, {510, 995}},
  };
  for (const auto& [method, shown, hidden] : cases) {
    image.SetFillMethod(method);
    const Pixmap picture = Screenshot();
    EXPECT_THAT(picture.At(shown.x, shown.y), IsColor(0xffffff)) << EnumName(method);
    EXPECT_THAT(picture.At(hidden.x, hidden.y), IsColor(0)) << EnumName(method);
  }
}

TEST_F(CanvasTest, ACameraCanvasStaysInViewAndAWorldCanvasSortsByDepth) {
  Camera& camera = AddCamera();
  // The canvas is the root entity, so z is the depth of the whole canvas.
  const auto buildSquare = [this](std::string canvas, std::string color, float z) -> Entity& {
    return Build(R"({"components": {"Canvas": {"mode": ")" + canvas + R"("}}, "children": {"Square": {"components": {
                     "RectTransform": {"size": 100}, "Image": {"color": ")" +
                     color + R"("}}}}})",
                 {.position = Vector3(0, 0, z)});
  };
  buildSquare("Camera", "#ff0000", 0).RequireComponent<Canvas>().SetCamera(&camera);
  Entity& green = buildSquare("World", "#00ff00", 1);
  buildSquare("World", "#0000ff", 2);
  // The view is 10 units wide, so from x = 20 it still lies within the world squares, which are
  // 100 units wide around 0. The red one measures 100 pixels and covers only the middle of the
  // screen, leaving (100, 100) to the world canvases.
  camera.transform().SetPosition({20, 0, -10});
  Step();
  const Pixmap picture = Screenshot();
  EXPECT_THAT(picture.At(500, 500), IsColor(0xff0000));
  EXPECT_THAT(picture.At(100, 100), IsColor(0x00ff00));
  // At depth 3 green falls behind blue at 2, though it was built first.
  green.transform().SetPosition({0, 0, 3});
  EXPECT_THAT(Screenshot().At(100, 100), IsColor(0x0000ff));
}

}  // namespace
}  // namespace Engine
