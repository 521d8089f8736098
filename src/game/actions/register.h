#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Lets content name the kinds of this folder.
void RegisterActions(TypeRegistry& types);
/// The part of that which plays sounds, animations and particles, and changes looks.
void RegisterEffectActions(TypeRegistry& types);

}  // namespace Vozira
