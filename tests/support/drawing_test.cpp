/*
 * Sets up an engine that draws into an offscreen GLES context, and gives tests the means to
 * compare pixels. The constructor registers the render types, loads the shader sources and hands
 * the render system a way to open its device; a test then adds a camera and sprites, takes a
 * screenshot and looks up the pixel behind a world point.
 */
#include "support/drawing_test.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/register.h"
#include "platform/graphics/gles_device.h"
#include "platform/graphics/sdl_image_codec.h"

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages: opaque red
// prints as #ff0000ff.
void Brimvale::PrintTo(const Color32& color, std::ostream* out) {
  *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}

namespace Engine {
namespace {

MATCHER_P2(IsNearColor, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  // The channel that is furthest off decides, alpha included.
  return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                   std::abs(arg.a - expected.a)}) <= tolerance;
}

}  // namespace

testing::Matcher<Color32> IsColor(std::uint32_t rgb, int tolerance) {
  return IsNearColor(Color32::From(Color::FromRgb(rgb)), tolerance);
}

DrawingTest::DrawingTest() {
  platform.screen().SetSize({100, 100});
  RegisterRender(types());
  for (const auto& file : std::filesystem::directory_iterator(ZIBO_CONTENT_SOURCES "/shaders")) {
    std::ifstream stream(file.path());
    AddFile("shaders/" + file.path().filename().string(), {std::istreambuf_iterator(stream), {}});
  }

  RenderSystem& render = Use<RenderSystem>();
  // Frames that a test steps through need no drawing; Screenshot asks for a picture when one is
  // wanted.
  render.SetDrawEveryFrame(false);
  render.SetImageCodec(MakeSdlImageCodec());
  // The context must exist before the device is made on it, and is dropped through the callback
  // that the device is given.
  render.SetDeviceSource([this] {
    context.emplace();
    return MakeGlesDeviceOnOwnContext([this] { context.reset(); });
  });
}

Camera& DrawingTest::AddCamera() {
  Camera& camera = Entity::Create("Camera").AddComponent<Camera>();
  camera.SetMain(true);
  camera.transform().SetPosition({0, 0, -10});
  return camera;
}

AssetRef<Sprite> DrawingTest::PlainSprite(Color color) {
  return Sprite::Create(Texture::Create({1, 1, Color32::From(color)}), {.rect = {0, 0, 1, 1}, .pixelsPerUnit = 1});
}

Pixmap DrawingTest::Screenshot() {
  Pixmap picture = Use<RenderSystem>().Screenshot();
  if (const char* folder = std::getenv("ZIBO_SCREENSHOTS")) {
    // The folder must exist already, as a file stream does not create one.
    const char* name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary) << EncodePng(picture);
  }
  return picture;
}

Color32 DrawingTest::PixelAt(const Pixmap& screenshot, Vector2 worldPoint) {
  // Needs a main camera, so AddCamera comes first. With its view of 10 units on 100 pixels, x =
  // 1.23 lands at 62.3 and is read from column 62.
  const Vector3 pixel = Deref(Camera::Main()).WorldToScreenPoint({worldPoint, 0});
  return screenshot.At(FloorToInt(pixel.x), FloorToInt(pixel.y));
}

}  // namespace Engine
