/*
 * Collects the entries that the panel lists, and pushes messages and correct PINs to the
 * subscribers.
 */
#include "services/contracts/dev_console.h"

namespace Brimvale {

void DevConsole::CreateButton(std::string title, std::string category, std::function<void()> onClick) {
  _entries.push_back({std::move(title), std::move(category), std::move(onClick)});
}

void DevConsole::ShowMessage(std::string title, std::string description, MessageStyle style) {
  _onMessage.Push({std::move(title), std::move(description), style});
}

void DevConsole::ReportCorrectPin() const {
  _onPinComplete.Push();
  // A correct PIN can be entered again, but the promise completes only once, hence the Try.
  _firstOpen.TryComplete();
}

}  // namespace Brimvale
