/*
 * Measures what it costs to draw a crowd of props, first the recording of the draw list alone and
 * then a whole frame with the graphics device. Both benchmarks get their camera from Film, which
 * also adds the atlas and the shader to the props' files.
 */
#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_page.h"
#include "measure.h"
#include "platform/graphics/gles_device.h"
#include "platform/graphics/sdl_image_codec.h"
#include "platform/headless/offscreen_context.h"
#include "props.h"

namespace Bench {
namespace {

constexpr Vector2Int kScreen{1280, 720};
constexpr int kAtlasSide = 2048;

/// A camera whose view is full of props, with a texture in place of the window.
Camera& Film(Props& props) {
  Use<RenderSystem>().SetImageCodec(MakeSdlImageCodec());
  // The side has to agree with the page size that prop.sheet gives, 2048 by 2048.
  props.files().Add("atlas.png", EncodePng({kAtlasSide, kAtlasSide, {242, 112, 95, 200}}));
  props.files().Add("shaders/sprite.glsl", "#pragma shader Sprite\nvec4 Shade() { return MainColor(); }");
  Camera& camera = Entity::Create("Camera").AddComponent<Camera>();
  camera.SetTargetTexture(RenderTexture::Create(kScreen.x, kScreen.y));
  // Half a view right and up from the origin puts the view's lower left corner where the grid
  // begins.
  camera.transform().SetPosition({camera.viewSize() / 2.f, -10});
  return camera;
}

/// Our own time to cull, sort and fill the buffers.
void DrawSubmit(benchmark::State& state) {
  Props props(static_cast<int>(state.range(0)));
  const Camera& camera = Film(props);
  DrawList list;
  // Recorded once before measuring, so that the list's first growth is not counted.
  Use<RenderSystem>().Record(camera, list);
  const Cost cost = Measure(state, [&] {
    props.MoveTen();
    Use<RenderSystem>().Record(camera, list);
  });
  state.counters[fmt::format("draw_submit_us_{}", state.range(0))] = cost.microseconds;
  state.counters[fmt::format("draw_submit_allocations_{}", state.range(0))] = cost.allocations;
}
BENCHMARK(DrawSubmit)->Arg(1000)->Arg(4000);

/// A step, the drawing, and the wait until the driver has finished it.
void WholeFrame(benchmark::State& state) {
  // Declared before the device, so that the context is there when the device is made and goes
  // after it.
  const OffscreenContext context;
  const std::shared_ptr<IGraphicsDevice> device = MakeGlesDevice();
  Props props(1000);
  const Camera& camera = Film(props);
  TexturePage& target = camera.targetTexture()->page();
  DrawList list;
  int drawCalls = 0;
  const auto frame = [&] {
    props.MoveTen();
    props.Step();
    Use<RenderSystem>().Record(camera, list);
    drawCalls = list.Submit(device, &target, Color::kWhite);
    // Reading back even one pixel has to wait for the drawing before it, which brings the driver's
    // work into the measured time.
    device->ReadTarget(target.Upload(device), {0, 0, 1, 1});
  };
  // The first frame bears the one-time costs, such as the first upload, and stays out of the
  // figure.
  frame();
  state.counters["frame_ms_1000"] = Measure(state, frame).microseconds / 1000;
  state.counters["draw_calls_1000"] = drawCalls;
}
BENCHMARK(WholeFrame)->UseRealTime();

}  // namespace
}  // namespace Bench
