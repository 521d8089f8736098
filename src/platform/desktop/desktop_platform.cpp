#include "platform/desktop/desktop_platform.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>

#include <csignal>

#include "platform/desktop/sdl_events.h"

// Last, since it brings X's macros, which take everyday words.
#include <SDL_syswm.h>

namespace Engine {
namespace {

template <typename T>
using SdlMemory = std::unique_ptr<T, decltype([](T* memory) { SDL_free(memory); })>;

/// A signal does not always wake SDL's wait.
constexpr int kLongestWaitMilliseconds = 250;

#if defined(__GLIBC__) && !defined(ZIBO_JEMALLOC)
/// Bytes from which a block has memory of its own, which goes back to the system when the block is freed. Left to
/// itself, the C library raises that size to each large block that is freed, and then keeps the pixels of every atlas
/// page that has been decoded and uploaded, long after they are gone. Smaller pages and sounds, held among small
/// blocks, would leave holes that the next copy does not fit, and the heap would grow by one at each visit. Where the
/// heap is jemalloc's, it keeps large blocks apart and gives their pages back by itself.
constexpr int kOwnMemoryFrom = 1 << 20;
#endif

/// A touch pad already moves the mouse, so its fingers are not on the screen.
bool IsOnTouchPad(const SDL_Event& event) {
  return event.type == SDL_FINGERDOWN && SDL_GetTouchDeviceType(event.tfinger.touchId) > SDL_TOUCH_DEVICE_DIRECT;
}

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};

volatile std::sig_atomic_t gHasBeenAskedToEnd = 0;
volatile std::sig_atomic_t gHasLostDisplay = 0;

void NoteAskedToEnd(int /*signal*/) { gHasBeenAskedToEnd = 1; }

void HearEndingSignals(void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

// Left to themselves, X's routines end the program the moment that they find the display gone, before it can save.
int NoteDisplayLost(Display* /*display*/) {
  gHasLostDisplay = 1;
  return 0;
}

void GoOnWithoutDisplay(Display* /*display*/, void* /*data*/) { gHasLostDisplay = 1; }

void SurviveTheDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(NoteDisplayLost);
  XSetIOErrorExitHandler(info.info.x11.display, GoOnWithoutDisplay, nullptr);
}

}  // namespace

DesktopPlatform::DesktopPlatform(const std::filesystem::path& dataFolder, const WindowOptions& window)
    : _messenger(window.title), _files(dataFolder), _lock(dataFolder), _window(window) {
#if defined(__GLIBC__) && !defined(ZIBO_JEMALLOC)
  mallopt(M_MMAP_THRESHOLD, kOwnMemoryFrom);
#endif
  gHasBeenAskedToEnd = 0;
  gHasLostDisplay = 0;
  HearEndingSignals(NoteAskedToEnd);
  // A display or a transfer that has gone is told by what writes to it.
  std::signal(SIGPIPE, SIG_IGN);
  SurviveTheDisplay(_window.sdlWindow());
}

DesktopPlatform::~DesktopPlatform() { HearEndingSignals(SIG_DFL); }

std::filesystem::path DesktopPlatform::StandardDataFolder(const std::string& name) {
  const SdlMemory<char> folder(SDL_GetPrefPath("", name.c_str()));
  if (!folder) throw std::runtime_error(fmt::format("Cannot write to the data folder: {}", SDL_GetError()));
  return folder.get();
}

std::string DesktopPlatform::language() const {
  const SdlMemory<SDL_Locale> preferred(SDL_GetPreferredLocales());
  const bool known = preferred && preferred->language && std::string_view(preferred->language) != "C";
  return known ? preferred->language : "en";
}

std::string DesktopPlatform::contentFolder() const {
  const SdlMemory<char> programFolder(SDL_GetBasePath());
  return fmt::format("{}content", programFolder ? programFolder.get() : "");
}

void DesktopPlatform::RequestQuit() {
  SDL_Event quit{.type = SDL_QUIT};
  SDL_PushEvent(&quit);
}

std::vector<PlatformEvent> DesktopPlatform::Poll() {
  _http.Poll();
  std::vector<PlatformEvent> events;
  if (gHasLostDisplay) return {QuitEvent{}};
  if (gHasBeenAskedToEnd) {
    gHasBeenAskedToEnd = 0;
    events.emplace_back(QuitEvent{});
  }
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (IsOnTouchPad(event)) continue;
    if (event.type == SDL_WINDOWEVENT) _window.Measure();
    const WindowMetrics metrics{.pixels = _window.size(), .points = _window.sizeInPoints()};
    if (const auto translated = TranslateEvent(event, metrics)) events.push_back(*translated);
    if (gHasLostDisplay) return {QuitEvent{}};
  }
  return events;
}

void DesktopPlatform::WaitForEvent() {
  if (!gHasLostDisplay && !gHasBeenAskedToEnd) SDL_WaitEventTimeout(nullptr, kLongestWaitMilliseconds);
}

bool DesktopPlatform::hasLostDisplay() const { return gHasLostDisplay != 0; }

bool DesktopPlatform::Launch(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace Engine
