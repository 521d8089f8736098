#include "app/headless_app.h"

#include <cmath>

#include "core/errors.h"
#include "core/heap.h"
#include "platform/graphics/gles_device.h"

namespace Vozira {

void HeadlessApp::Start() {
  if (isRunning()) throw InvalidStateError("The app is already running.");
  _app.emplace(_platform, AppOptions{.graphics = [this] { return OpenGraphics(); },
                                     .drawsEveryFrame = false,
                                     .seed = _seed++,
                                     .firstScene = _firstScene});
}

void HeadlessApp::Quit() {
  if (isRunning()) {
    _platform.RequestQuit();
    Step();
  }
  Kill();
}

void HeadlessApp::Kill() {
  // With the app goes its device, and with that the drawing context.
  _app.reset();
  // What was meant for this run must not reach the next.
  _platform.Poll();
}

void HeadlessApp::Step(int frames) {
  if (!_app) throw InvalidStateError("The app has not been started.");
  for (int frame = 0; frame < frames; ++frame) {
    _platform.clock().Advance(kFrameSeconds);
    _app->Tick(kFrameSeconds);
  }
}

void HeadlessApp::Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

std::shared_ptr<IGraphicsDevice> HeadlessApp::OpenGraphics() {
  _context.emplace();
  // The driver holds on to every page that the device was given, and to the pictures of the frames it drew, until
  // the context ends.
  return MakeGlesDeviceOnOwnContext([this] {
    _context.reset();
    GiveBackFreeHeap();
  });
}

}  // namespace Vozira
