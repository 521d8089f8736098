/*
 * Guards the developer console behind a gesture and a PIN taken from the operator's settings.
 * OnCreate reads them, OnUpdate feeds the first touch to the swipe recogniser, and a completed
 * gesture opens the PIN keypad, whose success callback shows the panel. `_swipe` is the switch:
 * while it is empty, touches are ignored and nothing here opens the keypad.
 */
#include "services/console/console_entrance.h"

#include <algorithm>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/input/input.h"
#include "engine/scene/game_time.h"
#include "engine/system/platform.h"
#include "services/contracts/operator_settings.h"
#include "services/utilities/fps_counter.h"

namespace Brimvale {
namespace {

constexpr int kGridSide = 2;
constexpr std::size_t kGestureLength = 10;
constexpr float kGestureSeconds = 2;
constexpr std::size_t kPinLength = 4;

bool IsPin(const std::string& text) {
  return text.size() == kPinLength && text.find_first_not_of("0123456789") == std::string::npos;
}

// A digit repeated in a row could never be matched, because SwipeSequence adds a region only when
// the finger enters a different one.
bool IsGesture(const std::string& text) {
  return text.size() == kGestureLength && text.find_first_not_of("0123") == std::string::npos &&
         std::ranges::adjacent_find(text) == text.end();
}

}  // namespace

void ConsoleEntrance::Describe(Fields& fields) {
  fields.Add("_pinEntry", _pinEntry).Required();
  fields.Add("_panel", _panel).Required();
  fields.Add("_message", _message).Required();
}

void ConsoleEntrance::OnCreate() {
  DevConsole& console = DevConsole::Instance();
  console.CreateButton("Show FPS", DevConsole::QUALITY_CONTROL, FpsCounter::Instantiate);
  tracker().Track(
      console.onMessage().Subscribe([this](const DevConsole::Message& message) { _message->Show(message); }));
  ReadSettings();
}

// One missing setting leaves the entrance shut without an error; a malformed one is logged.
// `_swipe` is set last, once both have passed.
void ConsoleEntrance::ReadSettings() {
  const std::string gesture = OperatorSetting("consoleGesture");
  _pin = OperatorSetting("consolePin");
  if (gesture.empty() || _pin.empty()) return;
  if (!IsPin(_pin)) return Log::Error("The setting consolePin must be four digits.");
  if (!IsGesture(gesture)) {
    return Log::Error("The setting consoleGesture must be ten digits from 0 to 3, none twice in a row.");
  }
  std::vector<int> regions;
  for (const char digit : gesture) regions.push_back(digit - '0');
  _swipe = Some(SwipeSequence(kGridSide, kGridSide, std::move(regions), kGestureSeconds));
}

void ConsoleEntrance::OnUpdate() {
  const auto touches = Use<Input>().touches();
  // With no touch the recogniser is not called and keeps its state, so lifting the finger does not
  // restart the sequence.
  if (!_swipe || touches.empty()) return;
  if (_swipe->Update(touches.front().position, Platform::Current().screen().size(), Time::realtime())) ShowPinLock();
}

void ConsoleEntrance::ShowPinLock() {
  DevConsole::Instance().ReportSwipeSequence();
  _pinEntry->Show(_pin, [panel = _panel] {
    DevConsole::Instance().ReportCorrectPin();  // First, since some modules add their buttons only now.
    panel->Show();
  });
}

}  // namespace Brimvale
