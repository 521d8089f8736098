/*
 * Declares the call that makes the collider components known to a registry.
 */
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterPhysics(TypeRegistry& types);

}  // namespace Engine
