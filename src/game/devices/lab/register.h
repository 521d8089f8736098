#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// The laboratory's machines.
void RegisterLab(TypeRegistry& types);

}  // namespace Vozira
