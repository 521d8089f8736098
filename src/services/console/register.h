/*
 * Declares the call that adds the console's components to a type registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterConsole(TypeRegistry& types);

}  // namespace Brimvale
