/*
 * Declares the function that enters the utility components in a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterUtilities(TypeRegistry& types);

}  // namespace Brimvale
