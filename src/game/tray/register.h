/*
 * Forward declares TypeRegistry, since registering the tray takes only a reference.
 */
#pragma once

#include "core/namespaces.h"

namespace Engine {
class TypeRegistry;
}

namespace Vozira {

void RegisterTray(TypeRegistry& types);

}  // namespace Vozira
