/*
 * Makes PopupManager known to the type registry as a component.
 */
#include "services/popups/register.h"

#include "services/popups/popup_manager.h"

namespace Brimvale {

void RegisterPopups(TypeRegistry& types) { types.AddComponents<PopupManager>(); }

}  // namespace Brimvale
