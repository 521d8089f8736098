// The real program, in a real window on a display of its own.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <regex>
#include <thread>

#include "engine/system/folder_file_system.h"
#include "engine/system/json.h"
#include "engine/system/settings_store.h"
#include "play/player.h"
#include "play/targets.h"
#include "support/temporary_folder.h"

// Last, since its macros take everyday words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr auto kPatience = 90s;
constexpr auto kSettleTime = 2s;
constexpr glm::ivec2 kWindowSize{640, 360};
constexpr int kColorTolerance = 12;

template <class Test>
bool Eventually(Test test) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (; !test(); std::this_thread::sleep_for(20ms)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

/// A shell command that runs beside the test, and no longer than it.
class Process {
 public:
  explicit Process(const std::string& command) : _id(fork()) {
    if (_id != 0) return;
    const std::string line = fmt::format("exec env {} >{} 2>&1", command, (_folder.path() / "output").string());
    execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    _exit(EXIT_FAILURE);
  }
  ~Process() {
    Signal(SIGTERM);
    if (ExitCode() < 0) Signal(SIGKILL);
  }

  void Signal(int signal) const {
    if (!_hasEnded) kill(_id, signal);
  }

  /// Waits for the end. Negative unless it exits by itself.
  int ExitCode() {
    _hasEnded = _hasEnded || Eventually([this] { return waitpid(_id, &_status, WNOHANG) == _id; });
    return _hasEnded && WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
  }

  std::string output() const {
    std::ifstream file(_folder.path() / "output");
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  Engine::TemporaryFolder _folder;
  pid_t _id;
  int _status = 0;
  bool _hasEnded = false;
};

/// A pixel of the window, from its top left, and the colour that it has when something is in its place.
struct Landmark {
  int x = 0;
  int y = 0;
  Engine::Color32 color;
};

/// Plays without a window first, to learn where things are and what they look like.
class Rehearsal {
 public:
  Rehearsal() {
    _app.platform().screen().SetSize(kWindowSize);
    _player.StartApp();
  }

  Landmark After(std::initializer_list<std::string_view> lines, std::string_view target) {
    for (const std::string_view line : lines) _player.Do(line);
    const glm::ivec2 aim = Vozira::Play::Aim(target);
    const int y = kWindowSize.y - 1 - aim.y;
    return {aim.x, y, Engine::Use<Engine::RenderSystem>().Screenshot().Row(aim.y)[aim.x]};
  }

 private:
  Vozira::HeadlessApp _app;
  Vozira::Play::Vocabulary _vocabulary = Vozira::Play::Vocabulary::Full();
  Vozira::Play::Player _player{_app, _vocabulary, std::cout};
};

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::smatch number;
    std::string said;
    ASSERT_TRUE(Eventually([&] {
      return std::regex_search(said = _server.output(), number, std::regex("^(\\d+)\n", std::regex::multiline));
    })) << said;
    _displayName = ":" + number.str(1);
    _display.reset(XOpenDisplay(_displayName.c_str()));
    ASSERT_TRUE(_display);
  }

  /// The window fills the display, and there is no sound device. D-Bus and the driver, which SDL loads for it, do not
  /// free all that they take.
  std::string GameCommand() const {
    return fmt::format(
        "DISPLAY={} ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=/dev/null ASAN_OPTIONS=detect_leaks=0 {} --size 640x360 "
        "--data-dir {}",
        _displayName, GAME, data.path().string());
  }

  std::string Xdotool(std::string_view arguments) const {
    Process xdotool(fmt::format("DISPLAY={} xdotool {}", _displayName, arguments));
    EXPECT_EQ(xdotool.ExitCode(), 0) << xdotool.output();
    return xdotool.output();
  }

  unsigned long PixelAt(int x, int y) const {
    XImage* image = XGetImage(_display.get(), XDefaultRootWindow(_display.get()), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long rgb = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return rgb;
  }

  bool Shows(const Landmark& landmark) const {
    const unsigned long rgb = PixelAt(landmark.x, landmark.y);
    const auto isNear = [&](int shift, int wanted) {
      return std::abs(static_cast<int>(rgb >> shift & 0xFF) - wanted) <= kColorTolerance;
    };
    return isNear(16, landmark.color.r) && isNear(8, landmark.color.g) && isNear(0, landmark.color.b);
  }

  ::Window FindWindow() const { return std::stoul(Xdotool("search --name 'Zibo Lantern Town'")); }

  /// What a window manager sends for the close button.
  void Close(::Window window) const {
    XEvent event{.xclient = {.type = ClientMessage,
                             .window = window,
                             .message_type = XInternAtom(_display.get(), "WM_PROTOCOLS", False),
                             .format = 32}};
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(_display.get(), "WM_DELETE_WINDOW", False));
    XSendEvent(_display.get(), window, False, NoEventMask, &event);
    XSync(_display.get(), False);
  }

  Engine::TemporaryFolder data;

  /// As the rehearsal's player does, so that the first screen is the same.
  void SeenPrivacyNotice() const {
    Engine::FolderFileSystem files(data.path());
    Engine::SettingsStore settings(files);
    Vozira::Play::MarkNoticesSeen(settings);
    settings.Save();
  }

 private:
  Process _server{"Xvfb -displayfd 1 -screen 0 640x360x24 -nolisten tcp"};
  std::string _displayName;
  std::unique_ptr<Display, int (*)(Display*)> _display{nullptr, XCloseDisplay};
};

TEST_F(WindowTest, ACupThatIsDraggedToTheTableIsThereAtTheNextStart) {
  Rehearsal rehearsal;
  const Landmark play = rehearsal.After({"until tappable PlayButton", "wait 1"}, "PlayButton");
  const Landmark storey = rehearsal.After({"tap PlayButton", "wait 1"}, "Storey1Left");
  const Landmark cup = rehearsal.After({"enter 1", "wait 1"}, "cup");
  const Landmark aboveTable = rehearsal.After({}, "TeaTable@0,1");
  const Landmark cupOnTable = rehearsal.After({"drag cup to TeaTable@0,1", "wait 2"}, "cup");
  const auto enterHouse = [&] {
    for (const Landmark& button : {play, storey}) {
      ASSERT_TRUE(Eventually([&] { return Shows(button); }));
      // A colour can pass by while the menu still moves.
      std::this_thread::sleep_for(kSettleTime);
      Xdotool(fmt::format("mousemove {} {} click 1", button.x, button.y));
    }
  };

  // The game begins past its tutorials, as the rehearsal did.
  Brimvale::Json settings = Brimvale::Json::object();
  for (const std::string& key : Vozira::Play::TutorialCounterKeys()) settings[key] = 1;
  Engine::FolderFileSystem(data.path()).Write(Engine::SettingsStore::kFileName, Brimvale::WriteJson(settings));

  SeenPrivacyNotice();
  Process game(GameCommand());
  ASSERT_NO_FATAL_FAILURE(enterHouse()) << game.output();
  ASSERT_TRUE(Eventually([&] { return Shows(cup) && !Shows(cupOnTable); })) << game.output();

  Engine::FolderFileSystem files(data.path());
  const ::Window window = FindWindow();
  Xdotool(fmt::format("windowunmap {}", window));
  EXPECT_TRUE(Eventually([&] { return files.Exists("Save_Global.dat"); })) << "Hiding the window saves.";
  Xdotool(fmt::format("windowmap {}", window));
  ASSERT_TRUE(Eventually([&] { return Shows(cup); }));

  Xdotool(
      fmt::format("mousemove {} {} mousedown 1 sleep 0.5 mousemove {} {}", cup.x, cup.y, aboveTable.x, aboveTable.y));
  ASSERT_TRUE(Eventually([&] { return !Shows(cup); }));
  std::this_thread::sleep_for(kSettleTime);
  Xdotool("mouseup 1");
  std::this_thread::sleep_for(kSettleTime);
  ASSERT_TRUE(Eventually([&] { return Shows(cupOnTable); }));
  Close(window);
  EXPECT_EQ(game.ExitCode(), 0);
  EXPECT_EQ(game.output(), "");

  Process again(GameCommand());
  ASSERT_NO_FATAL_FAILURE(enterHouse()) << again.output();
  EXPECT_TRUE(Eventually([&] { return Shows(cupOnTable) && !Shows(cup); })) << again.output();
  files.Remove("Save_Global.dat");
  again.Signal(SIGTERM);
  EXPECT_EQ(again.ExitCode(), 0);
  EXPECT_TRUE(files.Exists("Save_Global.dat")) << "Being asked to end saves.";
}

TEST(Program, WhatItCannotDoWithoutGetsOneClearLine) {
  const Engine::TemporaryFolder data;
  const std::pair<std::string, std::string> cases[] = {
      {"--data-dir " + data.path().string(), "Cannot find a display"},
      {"--data-dir /dev/null/house", "Cannot write to the data folder"},
      {"--size big", "is no size"},
  };
  for (const auto& [arguments, reason] : cases) {
    Process game(fmt::format("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} {}", GAME, arguments));
    EXPECT_EQ(game.ExitCode(), 1);
    EXPECT_THAT(game.output(), HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(game.output(), '\n'), 1) << game.output();
  }
}

}  // namespace
