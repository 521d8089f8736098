#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Lets content and saves name the kinds of this folder.
void RegisterObjects(TypeRegistry& types);

}  // namespace Vozira
