/*
 * Declares the one call that adds the promo types to a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterPromo(TypeRegistry& types);

}  // namespace Brimvale
