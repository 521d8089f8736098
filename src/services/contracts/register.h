/*
 * Declares the function that adds this module's types to the registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterContracts(TypeRegistry& types);

}  // namespace Brimvale
