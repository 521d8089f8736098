// The real program, in a real window on a display of its own.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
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
  explicit Rehearsal(glm::ivec2 size = kWindowSize) : _size(size) {
    _app.platform().screen().SetSize(size);
    _player.StartApp();
  }

  Landmark After(std::initializer_list<std::string_view> lines, std::string_view target) {
    for (const std::string_view line : lines) _player.Do(line);
    const glm::ivec2 aim = Vozira::Play::Aim(target);
    const int y = _size.y - 1 - aim.y;
    return {aim.x, y, Engine::Use<Engine::RenderSystem>().Screenshot().Row(aim.y)[aim.x]};
  }

 private:
  glm::ivec2 _size;
  Vozira::HeadlessApp _app;
  Vozira::Play::Vocabulary _vocabulary = Vozira::Play::Vocabulary::Full();
  Vozira::Play::Player _player{_app, _vocabulary, std::cout};
};

/// Where the cup goes from the first storey's view onto the tea table.
struct CupToTheTable {
  Landmark play;
  Landmark storey;
  Landmark cup;
  Landmark aboveTable;
  Landmark cupOnTable;

  /// The rehearsal's app is the one that runs until it goes.
  static CupToTheTable Rehearse(Rehearsal& rehearsal) {
    CupToTheTable landmarks;
    landmarks.play = rehearsal.After({"until tappable PlayButton", "wait 1"}, "PlayButton");
    landmarks.storey = rehearsal.After({"tap PlayButton", "wait 1"}, "Storey1Left");
    landmarks.cup = rehearsal.After({"enter 1", "wait 1"}, "cup");
    landmarks.aboveTable = rehearsal.After({}, "TeaTable@0,1");
    landmarks.cupOnTable = rehearsal.After({"drag cup to TeaTable@0,1", "wait 2"}, "cup");
    return landmarks;
  }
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
  std::string GameCommand(std::string_view options = "--size 640x360") const {
    return GameCommandIn(data.path(), options);
  }

  std::string GameCommandIn(const std::filesystem::path& folder, std::string_view options = "--size 640x360") const {
    return fmt::format(
        "DISPLAY={} ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=/dev/null ASAN_OPTIONS=detect_leaks=0 {} {} --data-dir '{}'",
        _displayName, GAME, options, folder.string());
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

  /// Whether the landmark shows in a window whose top left is at `corner` on the display.
  bool Shows(const Landmark& landmark, glm::ivec2 corner = {}) const {
    const unsigned long rgb = PixelAt(corner.x + landmark.x, corner.y + landmark.y);
    const auto isNear = [&](int shift, int wanted) {
      return std::abs(static_cast<int>(rgb >> shift & 0xFF) - wanted) <= kColorTolerance;
    };
    return isNear(16, landmark.color.r) && isNear(8, landmark.color.g) && isNear(0, landmark.color.b);
  }

  ::Window FindWindow() const { return std::stoul(Xdotool("search --name 'Zibo Lantern Town'")); }

  /// The windows of the game, its message windows among them, in the order in which they were made.
  std::vector<::Window> WindowsShown() const {
    Process xdotool(fmt::format("DISPLAY={} xdotool search --name 'Zibo Lantern Town'", _displayName));
    xdotool.ExitCode();
    std::vector<::Window> windows;
    std::istringstream lines(xdotool.output());
    for (::Window window = 0; lines >> window;) windows.push_back(window);
    return windows;
  }

  glm::ivec2 TopLeftOf(::Window window) const {
    glm::ivec2 corner;
    ::Window child = 0;
    XTranslateCoordinates(_display.get(), window, XDefaultRootWindow(_display.get()), 0, 0, &corner.x, &corner.y,
                          &child);
    return corner;
  }

  /// Clicks the play button and then the first storey, once each shows.
  void EnterHouse(const Landmark& play, const Landmark& storey, glm::ivec2 corner = {}) const {
    for (const Landmark& button : {play, storey}) {
      ASSERT_TRUE(Eventually([&] { return Shows(button, corner); }));
      // A colour can pass by while the menu still moves.
      std::this_thread::sleep_for(kSettleTime);
      Xdotool(fmt::format("mousemove {} {} click 1", corner.x + button.x, corner.y + button.y));
    }
  }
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

  /// As when the display server ends, at a log-out.
  void LoseDisplay() {
    _display.reset();
    _server.Signal(SIGTERM);
  }

  /// The width of a window, frame aside.
  int WidthOf(::Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(_display.get(), window, &attributes);
    return attributes.width;
  }

  /// The game begins past its tutorials and the grown-ups' notice, as the rehearsal does, so that the first screen
  /// is the same.
  void PastTheFirstStart() const {
    Brimvale::Json settings = Brimvale::Json::object();
    for (const std::string& key : Vozira::Play::TutorialCounterKeys()) settings[key] = 1;
    Engine::FolderFileSystem files(data.path());
    files.Write(Engine::SettingsStore::kFileName, Brimvale::WriteJson(settings));
    Engine::SettingsStore store(files);
    Vozira::Play::MarkNoticesSeen(store);
    store.Save();
  }

 private:
  Process _server{fmt::format("Xvfb -displayfd 1 -screen 0 {}x{}x24 -nolisten tcp", kWindowSize.x, kWindowSize.y)};
  std::string _displayName;
  std::unique_ptr<Display, int (*)(Display*)> _display{nullptr, XCloseDisplay};
};

TEST_F(WindowTest, ACupThatIsDraggedToTheTableIsThereAtTheNextStart) {
  Rehearsal rehearsal;
  const auto [play, storey, cup, aboveTable, cupOnTable] = CupToTheTable::Rehearse(rehearsal);
  const auto enterHouse = [&] { EnterHouse(play, storey); };

  PastTheFirstStart();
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

TEST_F(WindowTest, WhatEndsTheGameBeforeItsWindowShowsIsSaidInAMessageWindow) {
  Process game(GameCommand());
  ASSERT_TRUE(Eventually([&] { return WindowsShown().size() == 1; })) << game.output();
  const ::Window window = WindowsShown().front();
  std::this_thread::sleep_for(kSettleTime);

  const Engine::TemporaryFolder other;
  const std::filesystem::path file = other.path() / "house";
  Engine::FolderFileSystem(other.path()).Write("house", "");
  const std::filesystem::path far = other.path() /
                                    "Family documents/Childrens games and drawings/Saved houses from "
                                    "the winter holidays/Second computer copy/house";
  std::filesystem::create_directories(far.parent_path());
  std::filesystem::create_symlink(other.path() / "unplugged", far);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {data.path(), fmt::format("already open in another window, with the data folder `{}`", data.path().string())},
      {file, fmt::format("Cannot write to the data folder `{}`: it is a file, not a folder", file.string())},
      {far, fmt::format("it is a link to `{}`, which is not there", (other.path() / "unplugged").string())},
  };
  for (const auto& [folder, reason] : cases) {
    // On a bare X server, SDL's message window finds a font only in the C locale.
    Process second("LC_ALL=C " + GameCommandIn(folder));
    ASSERT_TRUE(Eventually([&] { return WindowsShown().size() == 2; })) << second.output();
    EXPECT_THAT(second.output(), HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(second.output(), '\n'), 1) << second.output();
    for (const ::Window shown : WindowsShown()) {
      if (shown == window) continue;
      EXPECT_LE(WidthOf(shown), kWindowSize.x) << "long words and paths wrap";
      Close(shown);
    }
    EXPECT_EQ(second.ExitCode(), 1);
  }
  EXPECT_THAT(WindowsShown(), testing::ElementsAre(window)) << "The first copy plays on.";
  EXPECT_EQ(std::filesystem::file_size(file), 0);
}

/// A closed terminal, an interrupt, a request to terminate and a display that goes, as at a log-out, each save, also
/// in the middle of a drag, with what the finger held put down.
TEST_F(WindowTest, EveryWayTheGameIsEndedSavesWhatTheFingerHeldPutDown) {
  Rehearsal rehearsal;
  const auto [play, storey, cup, aboveTable, cupOnTable] = CupToTheTable::Rehearse(rehearsal);
  PastTheFirstStart();
  const std::string settings = Engine::FolderFileSystem(data.path()).Read(Engine::SettingsStore::kFileName);

  const auto dragTheCup = [&](const std::filesystem::path& folder) {
    Engine::FolderFileSystem files(folder);
    files.Write(Engine::SettingsStore::kFileName, settings);
    auto game = std::make_unique<Process>(GameCommandIn(folder));
    EnterHouse(play, storey);
    EXPECT_TRUE(Eventually([&] { return Shows(cup); })) << game->output();
    Xdotool(
        fmt::format("mousemove {} {} mousedown 1 sleep 0.5 mousemove {} {}", cup.x, cup.y, aboveTable.x, aboveTable.y));
    EXPECT_TRUE(Eventually([&] { return !Shows(cup); })) << game->output();
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_FALSE(files.Exists("Save_Global.dat"));
    return game;
  };
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const Engine::TemporaryFolder folder;
    const std::unique_ptr<Process> game = dragTheCup(folder.path());
    game->Signal(signal);
    EXPECT_EQ(game->ExitCode(), 0) << game->output();
    Xdotool("mouseup 1");
    Process again(GameCommandIn(folder.path()));
    EnterHouse(play, storey);
    EXPECT_TRUE(Eventually([&] { return Shows(cupOnTable) && !Shows(cup); })) << again.output();
  }

  const Engine::TemporaryFolder folder;
  const std::unique_ptr<Process> game = dragTheCup(folder.path());
  LoseDisplay();
  EXPECT_GE(game->ExitCode(), 0) << "it ends by itself";
  EXPECT_TRUE(Engine::FolderFileSystem(folder.path()).Exists("Save_Global.dat")) << game->output();
}

TEST_F(WindowTest, AFullScreenWindowThatKeepsItsSizeIsDrawnForThatSize) {
  // With no window manager, as here, the window stays at the size that it was made with.
  constexpr glm::ivec2 kSmaller{480, 270};
  Rehearsal rehearsal(kSmaller);
  const Landmark play = rehearsal.After({"until tappable PlayButton", "wait 1"}, "PlayButton");
  const Landmark storey = rehearsal.After({"tap PlayButton", "wait 1"}, "Storey1Left");
  const Landmark cup = rehearsal.After({"enter 1", "wait 1"}, "cup");

  PastTheFirstStart();
  Process game(GameCommand(fmt::format("--size {}x{} --fullscreen", kSmaller.x, kSmaller.y)));
  ASSERT_TRUE(Eventually([&] { return WindowsShown().size() == 1; })) << game.output();
  const glm::ivec2 corner = TopLeftOf(WindowsShown().front());
  ASSERT_NO_FATAL_FAILURE(EnterHouse(play, storey, corner)) << game.output();
  EXPECT_TRUE(Eventually([&] { return Shows(cup, corner); })) << game.output();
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
