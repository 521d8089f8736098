#pragma once

#include "engine/ui/text.h"
#include "services/console/console_screen.h"
#include "services/contracts/dev_console.h"

namespace Brimvale {

/// Tells a tester how a check went.
class PopupMessage final : public ConsoleScreen {
 public:
  void Describe(Fields& fields) override;
  void Show(const DevConsole::Message& message);

 private:
  Handle<Text> _title;
  Handle<Text> _description;
};

}  // namespace Brimvale
