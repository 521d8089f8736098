#pragma once

#include "services/console/debug_panel.h"
#include "services/console/pin_entry.h"
#include "services/console/popup_message.h"
#include "services/console/swipe_sequence.h"

namespace Brimvale {

/// The way into the developer console: the operator's gesture, then the operator's PIN. Without both it stays shut.
class ConsoleEntrance final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ReadSettings();
  void ShowPinLock();

  Handle<PinEntry> _pinEntry;
  Handle<DebugPanel> _panel;
  Handle<PopupMessage> _message;
  Option<SwipeSequence> _swipe;
  std::string _pin;
};

}  // namespace Brimvale
