#pragma once

#include <optional>

#include "app/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/offscreen_context.h"

namespace Vozira {

/// The real app with the real content on a headless platform, for scripts, tests and benchmarks. Set the platform up,
/// then `Start`. It draws only when a picture is asked for, and its drawing context lasts no longer than that picture
/// needs it.
class HeadlessApp {
 public:
  explicit HeadlessApp(std::unique_ptr<IFileSystem> files = std::make_unique<MemoryFileSystem>())
      : _platform(std::move(files)) {}

  HeadlessPlatform& platform() { return _platform; }

  // These hold from the next start. Each further start takes the next seed, so that new ids differ from saved ones.
  void SetSeed(std::uint64_t seed) { _seed = seed; }
  void SetFirstScene(std::string name) { _firstScene = std::move(name); }

  void Start();
  /// Ends the run as closing the window does.
  void Quit();
  /// Ends the run without a word to the app.
  void Kill();

  /// True from `Start` until the run is ended, here or by the app itself.
  bool isRunning() const { return _app && !_app->hasQuit(); }

  void Step(int frames = 1);
  void Wait(double seconds);

 private:
  std::shared_ptr<IGraphicsDevice> OpenGraphics();

  HeadlessPlatform _platform;
  std::optional<OffscreenContext> _context;
  std::optional<App> _app;
  std::uint64_t _seed = 1;
  std::string _firstScene = AppOptions().firstScene;
};

}  // namespace Vozira
