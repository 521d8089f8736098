#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Registers all the folders of rules, which are of no use one without another.
void RegisterRules(TypeRegistry& types);

}  // namespace Vozira
