// Each lets content name one family of states.
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// Sprites, materials, colliders, sorting data, and which entities are on.
void RegisterShapeStates(TypeRegistry& types);
/// Animators, particles and rotation.
void RegisterMotionStates(TypeRegistry& types);
void RegisterSoundStates(TypeRegistry& types);
/// Scales, colours and sizes that move at a steady speed.
void RegisterOverTimeStates(TypeRegistry& types);
void RegisterActionState(TypeRegistry& types);

}  // namespace Vozira
