#pragma once

#include "engine/ui/button.h"

namespace Brimvale {

/// A button whose first child shrinks while it is held. It hears the finger through the event trigger beside it.
class GuiScaleButton final : public Button {
 public:
  void OnStart() override;
  void OnDisable() override;

 private:
  void ScaleUp(float target);
};

}  // namespace Brimvale
