/*
 * Declares the call that adds the popup components to a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterPopups(TypeRegistry& types);

}  // namespace Brimvale
