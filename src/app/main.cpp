/*
 * Runs the game on the desktop. The command line is parsed into Arguments, from which Play builds
 * the platform and the app, and then ticks the app at the frame pacer's rate until it has quit.
 * Exceptions from either step end in main, which prints them and shows them in a window. The exit
 * status is a failure after such an error, and also when the game ended with something unsaved.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <thread>

#include "app/app.h"
#include "core/enum_names.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/content/content.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/openal_mixer.h"
#include "platform/desktop/window.h"
#include "platform/graphics/gles_device.h"

namespace Vozira {
namespace {

constexpr const char* kTitle = "Zibo Lantern Town";
constexpr const char* kProgram = "zibo-lantern-town";

/// What the command line asks for.
struct Arguments {
  std::filesystem::path dataFolder;
  WindowOptions window{.title = kTitle};
};

// The parser keeps references into `arguments` and fills them only when it parses, so the object
// must outlive that call.
void Declare(CLI::App& parser, Arguments& arguments) {
  parser.set_version_flag("--version", fmt::format("{} {}", kTitle, Platform::appVersion()));
  parser.add_option("--data-dir", arguments.dataFolder, "Keep the house and the settings here")->type_name("FOLDER");
  parser
      .add_option_function<std::string>(
          "--size", [&](const std::string& text) { arguments.window.size = ParseScreenSize(text); },
          "The size of the window; 1280x720 unless given")
      ->type_name("WxH");
  parser.add_flag("--fullscreen", arguments.window.fullscreen, "Fill the screen");
}

/// Normal play leaves the terminal quiet. The play tool's --verbose shows every line.
void PrintUnlessRoutine(LogT level, std::string_view line) {
  if (level >= LogT::Warning) fmt::print(stderr, "[{}] {}\n", EnumName(level), line);
}

/// The status with which the game ends.
int Play(const Arguments& arguments) {
  const bool hasOwnFolder = !arguments.dataFolder.empty();
  DesktopPlatform platform(hasOwnFolder ? arguments.dataFolder : DesktopPlatform::StandardDataFolder(kProgram),
                           arguments.window);
  App app(platform, {.graphics = MakeGlesDevice, .mixer = MakeOpenAlMixer()});
  // Possible only after the App is made, since its constructor mounts the content that holds the
  // icon.
  platform.screen().SetIcon(Use<Content>().Read("icon.png").GetOrThrow("The content has no icon."));

  FramePacer pacer(kFrameSeconds, platform.clock().Seconds());
  while (!app.hasQuit()) {
    // A paused app blocks here until something happens, instead of going round the loop for
    // nothing.
    if (app.isPaused()) platform.WaitForEvent();
    const FramePacer::Slot slot = pacer.Next(platform.clock().Seconds());
    std::this_thread::sleep_for(std::chrono::duration<double>(slot.sleepSeconds));
    // Tick gives false when no frame ran, and then there is no new picture to present.
    if (app.Tick(slot.frameSeconds) && !platform.hasLostDisplay()) platform.screen().Present();
  }
  int status = EXIT_SUCCESS;
  if (const std::optional<std::string>& unsaved = platform.unsaved()) {
    const std::string message =
        *unsaved + " The game has ended without it: what was played since the last save is lost.";
    fmt::print(stderr, "{}: {}\n", kProgram, message);
    platform.Tell(message);
    status = EXIT_FAILURE;
  } else {
    platform.WithdrawMessages();
  }
  // Without its display, the window cannot even be taken down. What matters is on the disk.
  if (platform.hasLostDisplay()) std::_Exit(status);
  return status;
}

}  // namespace
}  // namespace Vozira

int main(int argc, char** argv) {
  using namespace Vozira;
  CLI::App parser(fmt::format("{}, a doll-house game for small children.", kTitle), kProgram);
  Arguments arguments;
  Declare(parser, arguments);
  try {
    parser.parse(argc, argv);
    // Set up after parsing and gone when Play returns or throws, so it covers just the game's own
    // run.
    const Log::ScopedSink sink(PrintUnlessRoutine);
    return Play(arguments);
  } catch (const CLI::ParseError& error) {
    // CLI11 also reports --help and --version by throwing. exit prints their text and gives 0, so
    // no window opens for them. This handler must stand before the one for std::exception, from
    // which ParseError derives.
    const int status = parser.exit(error);
    // The desktop entry starts the game without a terminal, so what ends it is also shown in a window.
    if (status != EXIT_SUCCESS) ShowMessageWindow(kTitle, error.what());
    return status;
  } catch (const std::exception& error) {
    const std::string message = DescribeException(error);
    fmt::print(stderr, "{}: {}\n", kProgram, message);
    ShowMessageWindow(kTitle, message);
    return EXIT_FAILURE;
  }
}
