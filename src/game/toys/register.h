/*
 * Declares the one call that adds the toys' types to a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterToys(TypeRegistry& types);

}  // namespace Vozira
