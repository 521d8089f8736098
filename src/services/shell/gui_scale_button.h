#pragma once

#include "engine/ui/button.h"

namespace Brimvale {

/// A button whose first child shrinks while it is held.
class GuiScaleButton final : public Button {
 public:
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void ScaleUp(float target);
};

}  // namespace Brimvale
