#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "services/shell/back_manager.h"

namespace Brimvale {

/// A screen of the console. It is open while its entity is active, and its button or the back key closes it.
class ConsoleScreen : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void Close() { entity().SetActive(false); }

 private:
  Handle<Button> _closeButton;
  BackManager::Entry _back;
};

}  // namespace Brimvale
