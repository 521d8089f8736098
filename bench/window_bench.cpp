// The memory that the game holds in a real window, at its peak and after many visits to the house, measured in a child
// process under a virtual display with the software renderer, since this process's own figures would count the other
// benchmarks.
#include "window_bench.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/app.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "engine/system/settings_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/world/floor_manager.h"
#include "measure.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/openal_mixer.h"
#include "platform/graphics/gles_device.h"
#include "play/player.h"
#include "play/targets.h"
#include "play/vocabulary.h"

// POSIX leaves it to the program to declare this variable; Output copies it for the child.
extern char** environ;

namespace Bench {
namespace {

using namespace Vozira;

constexpr glm::ivec2 kWindowSize{1280, 720};
// The virtual screen has the same 1280 by 720 as kWindowSize, so the two change together.
constexpr const char* kScreen = "-screen 0 1280x720x24";
/// Twenty seconds of game time; a walk through the menu that takes longer has gone wrong.
constexpr int kMostFrames = 1200;
constexpr int kTapFrames = 3;
constexpr int kLookFrames = 10;
/// Between the menu and the house, each a visit.
constexpr int kTrips = 20;

/// The desktop with its window, and fingers that the benchmark moves in place of the mouse.
class ScriptedWindow final : public Platform {
 public:
  explicit ScriptedWindow(const std::filesystem::path& dataFolder)
      : _desktop(dataFolder, {.title = "Bench", .size = kWindowSize}) {}

  IClock& clock() override { return _desktop.clock(); }
  IFileSystem& files() override { return _desktop.files(); }
  IHttpClient& http() override { return _desktop.http(); }
  Window& screen() override { return _desktop.screen(); }
  Worker& worker() override { return _desktop.worker(); }
  // Fixed, so that the texts, and the memory they take, do not vary with the machine's own
  // language.
  std::string language() const override { return "en"; }
  std::string contentFolder() const override { return _desktop.contentFolder(); }
  void RequestQuit() override { _desktop.RequestQuit(); }
  void Tell(const std::string& text) override { _desktop.Tell(text); }

  // The desktop is still polled, so the window's own events arrive too, ahead of the posted ones.
  // Clearing the list hands out each posted event only once.
  std::vector<PlatformEvent> Poll() override {
    std::vector<PlatformEvent> events = _desktop.Poll();
    events.insert(events.end(), _posted.begin(), _posted.end());
    _posted.clear();
    return events;
  }

  void Post(PlatformEvent event) { _posted.push_back(event); }

 private:
  // Always refuses, so that nothing outside the game is opened during a run.
  bool Launch(const std::string&) override { return false; }

  DesktopPlatform _desktop;
  std::vector<PlatformEvent> _posted;
};

/// A new folder of its own, gone with what it holds when this goes.
struct TemporaryFolder {
  TemporaryFolder() {
    // mkdtemp writes the real name over the six X's in place, so it needs a writable string, which
    // afterwards holds the folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "zibo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary folder.");
    path = pattern;
  }
  ~TemporaryFolder() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  std::filesystem::path path;
};

/// Whether a tap on an entity of that name would land on it.
bool IsTappable(std::string_view name) {
  for (Entity* entity : Play::FindEntities(name)) {
    if (!Play::IsInView(*entity)) continue;
    const Graphic* front = Use<UiSystem>().Raycast(*Play::ScreenPointOf(*entity));
    if (front && front->entity().IsWithin(*entity)) return true;
  }
  return false;
}

// The first entity with a FloorManager decides: it must be on the room's storey, and no
// LoadingScreen may be active. With no such entity the house is not there yet, and the answer is
// false. If there is no loading screen at all, none_of over the empty list gives true.
bool IsPlayable(Room room) {
  for (Entity* entity : Play::AllEntities()) {
    const auto* floors = entity->GetComponent<FloorManager>();
    if (floors && floors->currentFloor() != room.storey) return false;
    if (floors) {
      const std::vector<Entity*> screens = Play::FindEntities("LoadingScreen");
      return std::ranges::none_of(screens, &Entity::activeInHierarchy);
    }
  }
  return false;
}

/// Walks the game in its window about as a child's taps would, drawing every frame.
class WindowWalk {
 public:
  WindowWalk(ScriptedWindow& platform, App& app) : _platform(platform), _app(app) {}

  void Frame() {
    _app.Tick(kFrameSeconds);
    _platform.screen().Present();
  }

  template <class Test>
  void Until(Test test, std::string_view what) {
    // The test comes before the first frame, so a condition that already holds costs none. One
    // that never holds is tested 1201 times, with 1200 frames between, and then throws.
    for (int frame = 0; !test(); ++frame) {
      if (frame == kMostFrames) throw std::runtime_error(fmt::format("Never came: {}.", what));
      Frame();
    }
  }

  void Tap(std::string_view name) {
    Until([&] { return IsTappable(name); }, name);
    // Taken once, so that the finger lifts exactly where it went down even if the entity moves in
    // between.
    const Vector2 point = *Play::ScreenPointOf(Play::FindEntity(name));
    _platform.Post(FingerEvent{FingerEvent::Kind::Down, 0, point});
    for (int frame = 0; frame < kTapFrames; ++frame) Frame();
    _platform.Post(FingerEvent{FingerEvent::Kind::Up, 0, point});
    // The posted lift only reaches the game when the platform is next polled, so one more frame
    // runs before Tap returns.
    Frame();
  }

  void Enter(Room room) {
    // After LeaveToMenu the floor selection is already open and the room's button can be tapped at
    // once. On the first trip it cannot, so the way leads through the play button, for which Tap
    // waits.
    if (!IsTappable(room.button())) Tap("PlayButton");
    Tap(room.button());
    Until([&] { return IsPlayable(room); }, "the house");
    for (int frame = 0; frame < kLookFrames; ++frame) Frame();
  }

  void LeaveToMenu() {
    Tap("HomeButton");
    // The left button of storey 0 stands for the whole selection, so the next Enter starts from a
    // menu that is ready.
    Until([] { return IsTappable("Storey0Left"); }, "the floor selection");
  }

 private:
  ScriptedWindow& _platform;
  App& _app;
};

}  // namespace

// Spawns the command with its standard output on a pipe, reads the pipe to its end, then waits for
// the exit status. The error stream is not redirected, so the child's warnings appear where this
// process's own do.
std::string Output(std::vector<std::string> command, const std::vector<std::string>& extraEnvironment) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("No pipe.");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> arguments;
  // These point into the strings of `command`, which must not change until the spawn is done. It
  // is taken by value because the spawn call wants writable characters.
  for (std::string& each : command) arguments.push_back(each.data());
  arguments.push_back(nullptr);
  std::vector<std::string> variables = extraEnvironment;
  for (char** each = environ; *each; ++each) variables.emplace_back(*each);
  // Pointers are taken only once all the variables are gathered: a growing vector moves its
  // strings, and pointers to their characters could dangle.
  std::vector<char*> environment;
  for (std::string& each : variables) environment.push_back(each.data());
  environment.push_back(nullptr);
  pid_t child = 0;
  // Searches PATH for the program and returns an error number instead of setting errno.
  const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must let go of its writing end, or the read below would never see the end of the
  // output and would hang.
  close(pipeEnds[1]);
  std::string output;
  if (failure == 0) {
    char buffer[4096];
    // All is read before waitpid: a child that had filled the pipe would block on its write while
    // the parent waited for it to exit.
    for (ssize_t read = 0; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, read);
  }
  close(pipeEnds[0]);
  int status = 0;
  // After a failed spawn there is no child to wait for, so that test comes first. A child ended by
  // a signal counts as failed, as does one with a status other than 0.
  if (failure != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("`{}` failed.", command.front()));
  }
  return output;
}

int RunHouseWindow(Room room) {
  // Log lines go to the error stream, because HouseWindowMemory parses the standard output and
  // expects nothing but numbers first.
  const Log::ScopedSink sink([](LogT level, std::string_view line) {
    if (level >= LogT::Warning) fmt::print(stderr, "[{}] {}\n", EnumName(level), line);
  });
  const TemporaryFolder folder;
  ScriptedWindow platform(folder.path);
  SettingsStore settings(platform.files());
  // Saved before the App is made, so that the notices already count as seen when the game starts
  // on this folder.
  Play::MarkNoticesSeen(settings);
  settings.Save();
  App app(platform, {.graphics = MakeGlesDevice, .mixer = MakeOpenAlMixer()});
  Play::MarkTutorials(true);
  WindowWalk walk(platform, app);
  double afterOneTrip = 0;
  for (int trip = 1; trip <= kTrips; ++trip) {
    walk.Enter(room);
    walk.LeaveToMenu();
    // Taken after trip 1, when what a first visit loads is in place; the later figure then shows
    // what trips 2 to 20 added.
    if (trip == 1) afterOneTrip = MemoryKilobytes("VmRSS");
  }
  // VmHWM is the peak of resident memory and VmRSS its present size. HouseWindowMemory reads the
  // three by position, so their order must match there.
  fmt::print("{} {} {}\n", MemoryKilobytes("VmHWM"), afterOneTrip, MemoryKilobytes("VmRSS"));
  return EXIT_SUCCESS;
}

WindowMemory HouseWindowMemory(Room room) {
  // The link leads to the running program, so the child is this same benchmark binary.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string output =
      Output({"xvfb-run", "--auto-servernum", "--server-args", kScreen, self, std::string(kHouseWindowFlag),
              std::to_string(room.storey), room.right ? "1" : "0"},
             {"LIBGL_ALWAYS_SOFTWARE=1", "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"});
  WindowMemory memory;
  std::istringstream words(output);
  if (!(words >> memory.peakKilobytes >> memory.afterOneTripKilobytes >> memory.afterTripsKilobytes)) {
    throw std::runtime_error("The window's run did not say what it held.");
  }
  return memory;
}

}  // namespace Bench
