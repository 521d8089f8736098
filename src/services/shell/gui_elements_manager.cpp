/*
 * Keeps a set of owners per key and has the elements look their state up again after each call.
 * Owners count once however often they ask, and a key held by two stays hidden until both let go.
 */
#include "services/shell/gui_elements_manager.h"

#include "engine/content/fields.h"
#include "engine/scene/runtime.h"

namespace Brimvale {

void GuiElementsManager::SetElementStatus(const std::string& key, const std::string& owner, bool permit) {
  if (permit) {
    m_Permissions[key].insert(owner);
  } else {
    m_Permissions[key].erase(owner);
  }
  Refresh();
}

bool GuiElementsManager::GetVisualState(const std::string& key) const {
  const auto owners = m_Permissions.find(key);
  return owners == m_Permissions.end() || owners->second.empty();
}

void GuiElementsManager::Refresh() {
  for (GuiElementBase* element : Runtime::Current().FindComponents<GuiElementBase>()) element->Refresh();
}

void GuiFilterElementBase::Describe(Fields& fields) {
  fields.Add("m_Key", m_Key);
  fields.Add("m_GroupKey", m_GroupKey);
}

void GuiFilterElementBase::Refresh() {
  const GuiElementsManager& manager = *GuiElementsManager::Instance();
  // Without a group key, the element's own key decides alone.
  SetVisible(manager.GetVisualState(m_Key) && (m_GroupKey.empty() || manager.GetVisualState(m_GroupKey)));
}

void GuiFilterElementBase::Enter() {
  // The hidden state comes first, so that a moving element slides in from there.
  StartHidden();
  Refresh();
}

}  // namespace Brimvale
