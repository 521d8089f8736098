/*
 * Checks what cameras show, on the screen and in textures, and when a graphics context has to
 * exist for it. Colours are read back at world points for the screen and at pixels for textures.
 * The culling test skips pixels and counts draw calls instead. Textures are drawn late, when read
 * or shown, except for a camera that never clears, which has to paint as the steps go by.
 */
#include "core/random.h"
#include "render_test.h"

namespace Engine {
namespace {

using CameraTest = RenderTest;

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
  platform.screen().SetSize({200, 100});
  camera.transform().SetPosition({30, 12, -10});
  // The view is 10 high and the screen twice as wide as high, so it measures 20 by 10 around (30,
  // 12).
  EXPECT_EQ(camera.viewRect(), (Rect{20, 7, 20, 10}));
  EXPECT_TRUE(Approximately(camera.WorldToViewportPoint({35, 7, 5}), {0.75f, 0, 15}));
  // 150 of 200 pixels is three quarters of the width: 20 + 15 = 35. The z is a distance from the
  // camera, so 2 gives -10 + 2 = -8, and a ray starts 0.3 in front of it, at -9.7.
  EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint({150, 100, 2}), {35, 17, -8}));
  EXPECT_TRUE(Approximately(camera.ScreenPointToRayOrigin({0, 0}), {20, 7, -9.7f}));

  camera.transform().SetAngle(90);
  // The point is 5 above the middle. With the camera turned a quarter, up in the world is right on
  // the screen: 100 + 5 * 10 = 150.
  EXPECT_LT(Distance(camera.WorldToScreenPoint({30, 17, 0}), {150, 50, 10}), 1e-3f);
}

TEST_F(CameraTest, SeesOnlyItsLayersBetweenItsClipPlanes) {
  // From the camera at z = -10 the first square is 0.2 away, too near, and the second 1001, too
  // far. The green one at 999 is still seen.
  AddSquare(kRed, {-2, 0, -9.8f});
  AddSquare(kRed, {0, 0, 991});
  AddSquare(kRed, {2, 0, 0}).entity().SetLayer(5);
  AddSquare(kGreen, {4, 0, 989});
  camera.SetCullingMask(~MaskOf(5));
  ExpectPixels({{{-2, 0}, kBlack}, {{0, 0}, kBlack}, {{2, 0}, kBlack}, {{4, 0}, kGreen}});
}

TEST_F(CameraTest, DeeperCamerasDrawOverEarlierOnes) {
  camera.SetCullingMask(MaskOf(0));
  AddSquare(kRed, {}, 4);
  AddSquare(kGreen, {0, 0, 5}).entity().SetLayer(5);
  auto& front = Add<Camera>(R"("layers": {"except": [0]}, "clears": false, "depth": 1)", {0, 0, -10});
  // Green lies behind red in z yet covers it, because the deeper camera draws later. At depth -1
  // it draws first and the main camera then clears its picture away.
  ExpectPixels({{{0, 0}, kGreen}, {{1.5f, 0}, kRed}});
  front.SetDepth(-1);
  ExpectPixels({{{0, 0}, kRed}});
  EXPECT_EQ(Camera::Main(), &camera);
}

/// Counts how often it is drawn.
struct CountingRenderer : Renderer {
  Rect WorldRect() const override { return ToWorld(Rect::FromCenter({0, 0}, size)); }
  void Draw(DrawList&) override { ++drawn; }

  Vector2 size;
  int drawn = 0;
};

TEST_F(CameraTest, DrawsExactlyWhatIsInViewAsThingsMoveAndGo) {
  const auto anywhere = [] { return Vector3(Random::Range(-30.f, 30.f), Random::Range(-30.f, 30.f), 0); };
  std::vector<CountingRenderer*> things;
  for (int i = 0; i < 300; ++i) {
    things.push_back(&Entity::Create("Holder").CreateChild("Thing").AddComponent<CountingRenderer>());
    things.back()->size = {Random::Range(0.1f, 12.f), Random::Range(0.1f, 9.f)};
  }
  DrawList list;
  for (int round = 0; round < 40; ++round) {
    camera.transform().SetPosition(anywhere() - Vector3(0, 0, 10));
    for (CountingRenderer* thing : things) {
      // Moves the parent and not the thing itself, so the culling has to notice a change that
      // comes from above.
      if (Random::Range(0, 3) == 0) thing->entity().parent()->transform().SetPosition(anywhere());
      if (Random::Range(0, 9) == 0) thing->SetEnabled(!thing->enabled());
    }
    things.back()->entity().DestroyNow();
    things.pop_back();
    Step();

    Use<RenderSystem>().Record(camera, list);
    for (CountingRenderer* thing : things) {
      // The bool compares as 0 or 1, so being drawn twice fails as well as being missed. The
      // exchange resets the count for the next round.
      ASSERT_EQ(std::exchange(thing->drawn, 0), thing->enabled() && thing->WorldRect().Overlaps(list.view()));
    }
  }
}

TEST_F(CameraTest, ATextureShowsWhatItsCameraSeesNowAndCostsNothingUntilAsked) {
  // The view is 4 by 2 around (50, 0) at 10 pixels a unit. The square covers x from 48 to 49 and y
  // from -1 to 0, which is the first 10 pixels both ways.
  auto& photo =
      Add<Camera>(R"("targetTexture": [40, 20], "orthographicSize": 1, "backgroundColor": "#0000ff")", {50, 0, -10});
  auto& subject = AddSquare(kRed, {48.5f, -0.5f, 0});
  Step(2);
  EXPECT_FALSE(context.has_value());
  const Pixmap picture = photo.targetTexture()->ReadPixels();
  EXPECT_THAT(picture.At(5, 5), IsColor(kRed));
  EXPECT_THAT(picture.At(5, 15), IsColor(kBlue));

  // Recoloured after the read, so showing the texture must draw it anew. The sprite is 4 by 2 as
  // well, and (-1.5, -0.5) on the screen is pixel (5, 5).
  subject.SetColor(Color::kGreen);
  Add("").SetSprite(Sprite::Create(photo.targetTexture(), {.rect = picture.area(), .pixelsPerUnit = 10}));
  ExpectPixels({{{-1.5f, -0.5f}, kGreen}, {{1, 0.5f}, kBlue}});
}

TEST_F(CameraTest, ACameraThatNeverClearsPaintsOverItsPicture) {
  auto& painter = Add<Camera>(R"("targetTexture": [100, 100], "clears": false)", {0, 0, -10});
  const AssetRef<RenderTexture> canvas = painter.targetTexture();
  canvas->CopyFrom(Quarters(10));
  Step();
  EXPECT_THAT(canvas->ReadPixels().At(10, 90), IsColor(kBlue));
  EXPECT_FALSE(context.has_value());

  // The board that shows the picture is in view too, and must not feed back into it.
  Add("", {0, 3, 0}).SetSprite(Sprite::Create(canvas));
  // At 10 pixels a unit, (-3, -3) is pixel (20, 20) and (3, -3) is (80, 20). Pixel (35, 20) lies
  // between the two strokes and must keep the red of the copied picture.
  auto& brush = AddSquare(kBlack, {-3, -3, 0});
  Step();
  brush.transform().SetPosition({3, -3, 0});
  Step();
  brush.entity().Destroy();
  Step(2);
  const Pixmap painted = canvas->ReadPixels();
  EXPECT_THAT(painted.At(20, 20), IsColor(kBlack));
  EXPECT_THAT(painted.At(80, 20), IsColor(kBlack));
  EXPECT_THAT(painted.At(35, 20), IsColor(kRed));

  // A copy replaces the whole picture, earlier strokes included, so (20, 20) is red again.
  canvas->CopyFrom(Quarters(10));
  AddSquare(kBlack, {3, 3, 0});
  Step();
  EXPECT_THAT(canvas->ReadPixels().At(20, 20), IsColor(kRed));
}

TEST_F(CameraTest, WithoutAWindowTheDeviceLastsOnlyUntilATextureOrTheScreenIsRead) {
  auto& photo =
      Add<Camera>(R"("targetTexture": [40, 20], "orthographicSize": 1, "backgroundColor": "#0000ff")", {50, 0, -10});
  AddSquare(kRed, {48.5f, -0.5f, 0});
  auto& painter = Add<Camera>(R"("targetTexture": [100, 100], "clears": false)", {0, 0, -10});
  auto& brush = AddSquare(kBlack, {-3, -3, 0});
  Step();
  // The photo alone would wait to be read, but the painter has drawn in this step and needed a
  // context for it.
  ASSERT_TRUE(context.has_value());

  // The second round shows that the device can be made again after the first read let it go,
  // without losing what was painted.
  for (int shot = 0; shot < 2; ++shot) {
    const Pixmap picture = photo.targetTexture()->ReadPixels();
    EXPECT_FALSE(context.has_value());
    EXPECT_FALSE(Use<RenderSystem>().hasDevice());
    EXPECT_THAT(picture.At(5, 5), IsColor(kRed));
    EXPECT_THAT(picture.At(5, 15), IsColor(kBlue));
    // What the camera that never clears had drawn is still there, and it draws on over it.
    EXPECT_THAT(painter.targetTexture()->ReadPixels().At(20, 20), IsColor(kBlack));
    brush.transform().SetPosition({3, -3, 0});
    Step();
  }
  EXPECT_THAT(painter.targetTexture()->ReadPixels().At(80, 20), IsColor(kBlack));
  for (int shot = 0; shot < 2; ++shot) {
    EXPECT_THAT(PixelAt(Screenshot(), {3, -3}), IsColor(kBlack));
    EXPECT_FALSE(context.has_value());
  }
}

TEST_F(CameraTest, WithoutADeviceTexturesKeepTheirPictures) {
  Use<RenderSystem>().SetDeviceSource([] { return nullptr; });
  // Drawing is asked for in each frame though no device can be had. The step has to get by without
  // one, and only the screenshot throws.
  Use<RenderSystem>().SetDrawEveryFrame(true);
  auto& photo = Add<Camera>(R"("targetTexture": [10, 10])");
  photo.targetTexture()->CopyFrom(Quarters(10));
  Step();
  EXPECT_EQ(photo.targetTexture()->ReadPixels(), Quarters(10));
  EXPECT_THROW(Screenshot(), GraphicsError);
}

}  // namespace
}  // namespace Engine
