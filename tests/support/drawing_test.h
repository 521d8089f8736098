#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <ostream>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "platform/headless/offscreen_context.h"
#include "support/platform_test.h"

namespace Brimvale {

void PrintTo(const Color32& color, std::ostream* out);

}  // namespace Brimvale

namespace Engine {

/// Matches a pixel within `tolerance` of 0xRRGGBB in each channel.
testing::Matcher<Color32> IsColor(std::uint32_t rgb, int tolerance = 2);

/// A base of its own, so that the context outlives the runtime.
struct WithOffscreenContext {
  std::optional<OffscreenContext> context;  ///< While the device is open.
};

/// A running engine that can draw, with the game's shaders and a screen of 100 x 100 pixels.
/// Its test program links `support_drawing_test`.
class DrawingTest : protected WithOffscreenContext, public PlatformTest {
 protected:
  DrawingTest();

  /// The main camera, at z = -10 over the origin, with a black background. It shows -5 to 5 each way.
  static Camera& AddCamera();
  /// A sprite of one colour, one unit large.
  static AssetRef<Sprite> PlainSprite(Color color = Color::kWhite);

  /// With the variable ZIBO_SCREENSHOTS set to a folder, it is also saved there under the test's name.
  static Pixmap Screenshot();
  /// The pixel of a screenshot at which the main camera shows a world point.
  static Color32 PixelAt(const Pixmap& screenshot, Vector2 worldPoint);
};

}  // namespace Engine
