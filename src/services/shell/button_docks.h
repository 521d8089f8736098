// Buttons of the lasting GUI that cannot be pressed while their key is held. A missing button is skipped.
#pragma once

#include "engine/ui/button.h"
#include "services/shell/dock_slide.h"
#include "services/shell/gui_elements_manager.h"

namespace Brimvale {

/// Switches a button.
class GuiButtonBaseDock : public GuiFilterElementBase {
 public:
  void Describe(Fields& fields) override;

 protected:
  void SetVisible(bool visible) override;

 private:
  Handle<Button> m_Button;
};

/// Slides a button, which can be pressed again only once it is back in place.
class GuiButtonBasedTweenDock final : public GuiButtonBaseDock {
 public:
  void Describe(Fields& fields) override;

 private:
  void StartHidden() override { _slide.m_Transform->SetLocalPosition(_slide.m_Hidden); }
  void SetVisible(bool visible) override;

  DockSlide _slide;
};

}  // namespace Brimvale
