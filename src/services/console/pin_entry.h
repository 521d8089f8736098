#pragma once

#include <string>

#include "engine/ui/text.h"
#include "services/console/console_screen.h"

namespace Brimvale {

/// A keypad that takes one try at a PIN and closes.
class PinEntry final : public ConsoleScreen {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  void Show(std::string requiredPin, std::function<void()> onCorrect);

 private:
  void Type(const std::string& digit);

  Handle<Entity> _keys;  ///< Each child is a button, named after its digit.
  Handle<Text> _progress;
  std::string _requiredPin;
  std::string _typed;
  std::function<void()> _onCorrect;
};

}  // namespace Brimvale
