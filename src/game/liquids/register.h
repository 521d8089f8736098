/*
 * Declares the one call that makes the liquid types known.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterLiquids(TypeRegistry& types);

}  // namespace Vozira
