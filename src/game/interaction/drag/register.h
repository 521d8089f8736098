/*
 * Declares the one call that registers the dragging types.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterDragging(TypeRegistry& types);

}  // namespace Vozira
