#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Food, burning, burners and freezing.
void RegisterFood(TypeRegistry& types);

}  // namespace Vozira
