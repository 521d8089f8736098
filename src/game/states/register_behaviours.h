#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Lets content and saves name the reusable behaviours: doors, scrollers, variants and their like.
void RegisterBehaviours(TypeRegistry& types);

}  // namespace Vozira
