/*
 * Declares the single entry point through which snapping types join a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterSnapping(TypeRegistry& types);

}  // namespace Vozira
