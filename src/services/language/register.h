/*
 * Declares the one call that registers the language types.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterLanguage(TypeRegistry& types);

}  // namespace Brimvale
