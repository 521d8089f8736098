#pragma once

#include <fmt/format.h>

#include "engine/render/sprite_renderer.h"
#include "support/drawing_test.h"

namespace Engine {

inline constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xffffff, kRed = 0xff0000, kGreen = 0x00ff00,
                               kBlue = 0x0000ff;

inline Color32 Pixel(std::uint32_t rgb, float alpha = 1) { return Color32::From(Color::FromRgb(rgb, alpha)); }

/// Red at the lower left, green at the lower right, blue at the upper left and white at the upper right.
inline Pixmap Quarters(int side) {
  Pixmap picture(side, side, Pixel(kWhite));
  picture.Paste({side / 2, side / 2, Pixel(kRed)}, 0, 0);
  picture.Paste({side / 2, side / 2, Pixel(kGreen)}, side / 2, 0);
  picture.Paste({side / 2, side / 2, Pixel(kBlue)}, 0, side / 2);
  return picture;
}

/// A camera and a packed sheet "art", whose sprites lie away from their page's corner. Ten pixels make a unit, as on
/// the screen.
class RenderTest : public DrawingTest {
 protected:
  RenderTest() {
    Pixmap page(128, 64, Pixel(0xff00ff));
    page.Paste(Quarters(20), 8, 8);
    page.Paste({30, 30, Pixel(kRed)}, 40, 8);
    page.Paste({10, 10, Pixel(kGreen)}, 50, 18);
    page.Paste({18, 18, Pixel(kWhite)}, 76, 4);
    page.Paste({20, 20, Pixel(kWhite, 0)}, 104, 8);
    page.Paste({9, 18, Pixel(kWhite)}, 105, 9);
    AddFile("atlas.png", EncodePng(page));
    AddFile("art.sheet", R"({"pages": [{"file": "atlas.png", "size": [128, 64]}], "sprites": {
      "quarters": {"rect": [8, 36, 20, 20], "pixelsPerUnit": 10, "pivot": [0, 0]},
      "frame": {"rect": [40, 26, 30, 30], "pixelsPerUnit": 10, "border": [10, 10, 10, 10]},
      "white": {"rect": [80, 46, 10, 10], "pixelsPerUnit": 10, "opaque": true},
      "leftHalf": {"rect": [104, 36, 20, 20], "pixelsPerUnit": 10}}})");
  }

  ~RenderTest() override { EXPECT_THAT(log.errors(), testing::IsEmpty()); }

  /// An entity with one component, of the type's name and with these fields.
  template <class T = SpriteRenderer>
  T& Add(std::string_view fields, Vector3 position = {}) {
    const auto text = fmt::format(R"({{"components": {{"{}": {{{}}}}}}})", ShortTypeName(typeid(T)), fields);
    return Build(text, {.position = Some(position)}).template RequireComponent<T>();
  }

  SpriteRenderer& AddSquare(std::uint32_t rgb, Vector3 position = {}, float side = 1) {
    return Add(fmt::format(R"("sprite": "art#white", "color": "#{:06x}", "size": {})", rgb, side), position);
  }

  /// A world point and the colour that it should have.
  struct Probe {
    Vector2 point;
    std::uint32_t rgb = 0;
  };

  static void ExpectPixels(std::initializer_list<Probe> probes) {
    const Pixmap picture = Screenshot();
    for (const auto& [point, rgb] : probes) {
      EXPECT_THAT(PixelAt(picture, point), IsColor(rgb)) << "at " << point.x << ", " << point.y;
    }
  }

  static int DrawCalls() {
    Screenshot();
    return Use<RenderSystem>().drawCalls();
  }

  Camera& camera = AddCamera();
};

}  // namespace Engine
