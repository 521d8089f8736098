/*
 * Switches whether a button can be pressed, either at once or around a slide.
 */
#include "services/shell/button_docks.h"

#include "engine/content/fields.h"

namespace Brimvale {

void GuiButtonBaseDock::Describe(Fields& fields) {
  GuiFilterElementBase::Describe(fields);
  fields.Add("m_Button", m_Button);
}

void GuiButtonBaseDock::SetVisible(bool visible) {
  if (m_Button) m_Button->SetInteractable(visible);
}

void GuiButtonBasedTweenDock::Describe(Fields& fields) {
  GuiButtonBaseDock::Describe(fields);
  _slide.Describe(fields);
}

void GuiButtonBasedTweenDock::SetVisible(bool visible) {
  // A hiding button is locked before it starts to move, while a returning one waits for the
  // callback at the end of the slide.
  if (!visible) GuiButtonBaseDock::SetVisible(false);
  _slide.Start(_slide.place(visible), [self = Handle(this), visible] {
    if (self) self->GuiButtonBaseDock::SetVisible(visible);
  });
}

}  // namespace Brimvale
