/*
 * Declares the single call that adds the household types to a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterHousehold(TypeRegistry& types);

}  // namespace Vozira
