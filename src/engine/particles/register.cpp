/*
 * Makes ParticleSystem known to a TypeRegistry as a component, in one call.
 */
#include "engine/particles/register.h"

#include "engine/content/type_registry.h"
#include "engine/particles/particle_system.h"

namespace Engine {

void RegisterParticles(TypeRegistry& types) { types.AddComponents<ParticleSystem>(); }

}  // namespace Engine
