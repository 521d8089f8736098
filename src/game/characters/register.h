#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Dolls, and what they wear and catch.
void RegisterCharacters(TypeRegistry& types);

}  // namespace Vozira
