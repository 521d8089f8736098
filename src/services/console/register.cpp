/*
 * Adds the console's four concrete components to the registry; ConsoleScreen, the base of three of
 * them, is left out.
 */
#include "services/console/register.h"

#include "services/console/console_entrance.h"

namespace Brimvale {

void RegisterConsole(TypeRegistry& types) {
  types.AddComponents<ConsoleEntrance, PinEntry, DebugPanel, PopupMessage>();
}

}  // namespace Brimvale
