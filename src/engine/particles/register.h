/*
 * Declares the call that adds the particle components to a TypeRegistry.
 */
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterParticles(TypeRegistry& types);

}  // namespace Engine
