/*
 * Declares the call that registers the types of the grown-ups' area.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterParents(TypeRegistry& types);

}  // namespace Brimvale
