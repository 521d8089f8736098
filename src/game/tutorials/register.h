#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Lets content name the tutorials, their steps' conditions and points, and the overlays.
void RegisterTutorials(TypeRegistry& types);

}  // namespace Vozira
