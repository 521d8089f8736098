#include "app/headless_app.h"

#include <cmath>

#include "core/errors.h"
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
  _app.reset();
  // The driver holds on to the pictures of the last frames it drew, and with them every page they showed, until its
  // context ends: a run that drew once would hand them on to every later run.
  _context.reset();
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

std::unique_ptr<IGraphicsDevice> HeadlessApp::OpenGraphics() {
  if (!_context) _context.emplace();
  return MakeGlesDevice();
}

}  // namespace Vozira
