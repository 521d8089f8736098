/*
 * Declares the call that enters the placement animations into a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterPlacementAnimations(TypeRegistry& types);

}  // namespace Vozira
