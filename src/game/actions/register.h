#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Lets content name the kinds of this folder.
void RegisterActions(TypeRegistry& types);

}  // namespace Vozira
