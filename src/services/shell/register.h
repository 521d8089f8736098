/*
 * Declares the one call that registers the shell's component types.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterShell(TypeRegistry& types);

}  // namespace Brimvale
