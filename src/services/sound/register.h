/*
 * Declares the function that registers the sound components.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterSound(TypeRegistry& types);

}  // namespace Brimvale
