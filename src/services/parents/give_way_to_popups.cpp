/*
 * Passes the presence of a current popup on to the GUI elements of one key, under the reason
 * "Popup".
 */
#include "services/parents/give_way_to_popups.h"

#include "services/popups/popup_manager.h"
#include "services/shell/gui_elements_manager.h"

namespace Brimvale {

void GiveWayToPopups(std::string key, const ITracker& tracker) {
  const Handle<PopupManager> popups = PopupManager::Instance();
  // Nothing is subscribed in this case, and a manager that appears later is not picked up.
  if (!popups) return;
  popups->maybeCurrentPopupRx().Subscribe(tracker, [key = std::move(key)](const Option<PopupManager::Popup>& popup) {
    // Looked up at each change, as this manager may come or go while the subscription lasts.
    if (const Handle<GuiElementsManager> elements = GuiElementsManager::Instance()) {
      elements->SetElementStatus(key, "Popup", popup.isSome());
    }
  });
}

}  // namespace Brimvale
