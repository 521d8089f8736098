/*
 * Opens and closes the exit dialog. The back key and the close button both end in ShowDialog,
 * which keeps the panel, the dock's status and the back entry in step; confirming asks the
 * platform to quit and leaves the dialog as it is.
 */
#include "services/shell/back_window.h"

#include "engine/content/fields.h"
#include "engine/system/platform.h"
#include "services/shell/gui_elements_manager.h"
#include "services/sound/sound_manager.h"

namespace Brimvale {

void BackWindow::Describe(Fields& fields) {
  fields.Add("m_CloseButton", m_CloseButton).Required();
  fields.Add("m_ConfirmButton", m_ConfirmButton).Required();
  fields.Add("m_Panel", m_Panel).Required();
}

void BackWindow::OnStart() {
  m_CloseButton->onClick().Subscribe(tracker(), [this] { OnBackButton(); });
  m_ConfirmButton->onClick().Subscribe(tracker(), [this] { ExitApp(); });
}

void BackWindow::ShowDialog(bool value) {
  // Without this, opening twice would register a second entry and lose the reference to the first,
  // which could then no longer be unregistered.
  if (value == m_Panel->activeSelf()) return;
  GuiElementsManager::Instance()->SetElementStatus("Dock", "ExitDialog", value);
  // Over whatever is shown, a popup opened after it included, or the question would wait unseen behind it.
  if (value) entity().SetSiblingIndex(static_cast<int>(entity().parent()->children().size()) - 1);
  m_Panel->SetActive(value);
  BackManager& back = *BackManager::Instance();
  // Closing stores the null that Unregister returns, so no stale entry is kept.
  m_BackEntity = value ? back.Register(std::make_shared<BackEntity>([self = Handle(this)] { self->OnBack(); }))
                       : back.Unregister(m_BackEntity);
}

void BackWindow::OnBackButton() {
  // The click sound belongs to the button: the back key closes through OnBack and plays none.
  PlayButtonClick(transform());
  ShowDialog(false);
}

void BackWindow::ExitApp() {
  PlayButtonClick(transform());
  Platform::Current().RequestQuit();
}

}  // namespace Brimvale
