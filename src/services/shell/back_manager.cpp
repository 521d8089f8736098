/*
 * Gives a press of the back key to the last entry alone. With no entries it opens the exit dialog,
 * which registers an entry of its own, so the next press closes it.
 */
#include "services/shell/back_manager.h"

#include "engine/input/input.h"
#include "services/shell/back_window.h"

namespace Brimvale {

BackManager::Entry BackManager::Unregister(const Entry& entry) {
  // An entry that is not in the list leaves it unchanged.
  if (const auto found = std::ranges::find(m_Entities, entry); found != m_Entities.end()) m_Entities.erase(found);
  return nullptr;
}

void BackManager::OnUpdate() {
  if (!Use<Input>().backPressed()) return;
  if (m_Entities.empty()) return BackWindow::Instance()->ShowDialog(true);
  const Entry top = m_Entities.back();  // Its action may unregister it.
  top->DoBack();
}

}  // namespace Brimvale
