#pragma once

#include "engine/ui/button.h"
#include "services/shell/back_manager.h"

namespace Brimvale {

/// The dialog that asks whether to leave the app.
class BackWindow final : public InstanceSceneBehaviour<BackWindow> {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;

  void ShowDialog(bool value);
  void OnBack() { ShowDialog(false); }
  void OnBackButton();
  void ExitApp();

 private:
  Handle<Button> m_CloseButton;
  Handle<Button> m_ConfirmButton;
  Handle<Entity> m_Panel;  ///< Active exactly while the dialog is open.
  BackManager::Entry m_BackEntity;
};

}  // namespace Brimvale
