#include "engine/input/frame_loop.h"

#include <fmt/format.h>

#include <utility>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"

namespace Engine {

FrameLoop::FrameLoop(Runtime& runtime, Platform& platform) : _runtime(runtime), _platform(platform) {
  _platform.MakeCurrent();
  // Made now, so that it runs before every other system that reads it.
  Use<Input>();
}

bool FrameLoop::Tick(double seconds) {
  const bool wasPaused = _runtime.isPaused();
  for (const PlatformEvent& event : _platform.Poll()) {
    if (!_runtime.hasQuit()) std::visit([this](const auto& each) { Deliver(each); }, event);
  }
  if (wasPaused || _runtime.isPaused() || _runtime.hasQuit()) {
    _runtime.PassRealTime(seconds);
    return false;
  }
  _runtime.Step(static_cast<float>(seconds));
  return true;
}

void FrameLoop::Deliver(const FingerEvent& event) {
  if (!_runtime.isPaused()) Use<Input>().Receive(event);
}

void FrameLoop::Deliver(BackKeyEvent event) {
  if (!_runtime.isPaused()) Use<Input>().Receive(event);
}

void FrameLoop::Deliver(PauseEvent event) {
  _runtime.SetPaused(event.paused);
  if (!event.paused) return;
  Use<Input>().CancelTouches();
  SettingsStore::Current().Save();
}

void FrameLoop::Deliver(FocusEvent event) {
  _runtime.SetFocused(event.focused);
  // Their up events would go to another window.
  if (!event.focused) Use<Input>().CancelTouches();
}

void FrameLoop::Deliver(QuitEvent event) {
  Use<Input>().CancelTouches();
  _runtime.Quit();
  SettingsStore::Current().Save();
  const std::optional<std::string>& unsaved = _platform.unsaved();
  if (!unsaved || !event.mayStayOpen || std::exchange(_hasRefusedToQuit, true)) return;
  // The user can make room and close again, and not lose what was played since the last save.
  _runtime.CancelQuit();
  _platform.Tell(
      fmt::format("{} Make room there, or let the game write there, and then close the game again. If it "
                  "still cannot save then, it ends without saving.",
                  *unsaved));
}

}  // namespace Engine
